/*
 * Gives a sample scene three small behaviours and registers them by name. ButtonLabel waits for
 * its button to call a handler, while TapBurst and SampleAds look at the input in every Update.
 * SampleAds holds at most one banner and one full-screen ad at a time, and destroys what it still
 * holds when it goes.
 */
#include "app/common/SampleKinds.h"

#include "platform/ads/Ad.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/AdsService.h"
#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

void ButtonLabel::Describe(engine::FieldList<ButtonLabel>& fields) {
    fields.Add("Target", &ButtonLabel::Target);
    fields.Add("PressedText", &ButtonLabel::PressedText);
}

// Needs a ButtonWidget on the same object; without one the label never changes.
void ButtonLabel::Start() {
    auto* button = Object().GetComponent<engine::ButtonWidget>();
    if (!button)
        return;
    button->AddPressHandler([this] {
        // Counts even when Target is empty. The first press shows "Pressed", the third "Pressed
        // x3".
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
    // The plane goes through the origin with its normal up. ground has no value until this call
    // succeeds, so it is read only inside the branch, where the burst is raised by 0.2 along y.
    if (camera && camera->ScreenPointToPlane(input.PointerPosition(), glm::vec3(0.0f),
                                             glm::vec3(0.0f, 1.0f, 0.0f), ground))
        effect->Play(ground + glm::vec3(0.0f, 0.2f, 0.0f));
}

void SampleAds::Describe(engine::FieldList<SampleAds>&) {}

void SampleAds::Update(float) {
    const engine::Input& input = GetScene().GetInput();
    engine::AdsService& ads = GetScene().GetAds();
    if (input.KeyDownThisFrame(engine::Key::B))
        ToggleBanner();
    if (fullScreen_ && (fullScreen_->State() == engine::AdState::Loading ||
                        fullScreen_->State() == engine::AdState::Showing))
        return; // one at a time
    // When both keys go down in one frame, the interstitial wins.
    if (input.KeyDownThisFrame(engine::Key::I))
        ShowWhenLoaded(ads.CreateInterstitial(engine::AdUnits::Interstitial()));
    else if (input.KeyDownThisFrame(engine::Key::R))
        ShowWhenLoaded(ads.CreateRewarded(engine::AdUnits::Rewarded()));
}

void SampleAds::ToggleBanner() {
    // Whether banner_ is set is the toggle's whole state, so it is reset after Destroy and the
    // next press makes a new banner.
    if (banner_) {
        banner_->Destroy();
        banner_.reset();
        return;
    }
    banner_ = GetScene().GetAds().CreateBanner(
        engine::AdUnits::Banner(), engine::AdsService::StandardBanner, engine::BannerPosition::Top);
    banner_->Load();
}

void SampleAds::ShowWhenLoaded(std::shared_ptr<engine::Ad> ad) {
    // The service keeps the ad alive while it delivers, and the ad owns this handler: a plain
    // pointer, so the two do not keep each other forever.
    engine::Ad* shown = ad.get();
    // Set before Load, so that even an ad that loads at once finds its handler.
    ad->OnLoaded = [shown] { shown->Show(); };
    fullScreen_ = std::move(ad);
    fullScreen_->Load();
}

void SampleAds::OnDestroy() {
    if (banner_)
        banner_->Destroy();
    if (fullScreen_)
        fullScreen_->Destroy();
}

void RegisterSampleKinds() {
    engine::ComponentKinds::Register<ButtonLabel>("ButtonLabel");
    engine::ComponentKinds::Register<TapBurst>("TapBurst");
    engine::ComponentKinds::Register<SampleAds>("SampleAds");
}
