/*
 * Two small behaviours and the registration that ties them to their names: one rewrites a text
 * when a button is pressed, the other plays an effect where a tap lands. Both look up their target
 * at the moment of use and leave it alone when there is none.
 */
#include "app/SampleKinds.h"

#include "platform/ButtonWidget.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/TextWidget.h"

void ButtonLabel::Describe(engine::FieldList<ButtonLabel>& fields) {
    fields.Add("Target", &ButtonLabel::Target);
    fields.Add("PressedText", &ButtonLabel::PressedText);
}

void ButtonLabel::Start() {
    auto* button = Object().GetComponent<engine::ButtonWidget>();
    if (!button)
        return;
    // Presses count even without a text to show them. The first shows the plain PressedText, the
    // second adds " x2".
    button->AddPressHandler([this] {
        ++presses_;
        if (engine::TextWidget* text = Target.Get())
            text->Text = PressedText + (presses_ > 1 ? " x" + std::to_string(presses_) : "");
    });
}

void TapBurst::Describe(engine::FieldList<TapBurst>& fields) {
    fields.Add("Effect", &TapBurst::Effect);
}

void TapBurst::Update(float) {
    engine::Scene& scene = GetScene();
    const engine::Input& input = scene.GetInput();
    engine::ParticleEffect* effect = Effect.Get();
    if (!effect || !input.PointerPressedThisFrame() ||
        scene.GetInterface().PointerBelongsToInterface())
        return;
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    glm::vec3 ground;
    // The point is read only after a reported hit, then raised 0.2 above the plane.
    if (camera && camera->ScreenPointToPlane(input.PointerPosition(), glm::vec3(0.0f),
                                             glm::vec3(0.0f, 1.0f, 0.0f), ground))
        effect->Play(ground + glm::vec3(0.0f, 0.2f, 0.0f));
}

void RegisterSampleKinds() {
    engine::ComponentKinds::Register<ButtonLabel>("ButtonLabel");
    engine::ComponentKinds::Register<TapBurst>("TapBurst");
}
