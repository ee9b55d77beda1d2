/*
 * Steps the loading label from frame time and schedules the panel's own closing. Update and Change
 * drive the label, while Show leaves a delayed close with ToolManager; neither waits for the
 * other.
 */
#include "ui/LoadPanel.h"

#include <array>

#include "platform/content/FieldList.h"
#include "platform/scene/GameObject.h"
#include "support/ToolManager.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kText = "Image/Text";
constexpr float kStep = 0.3f; // s
constexpr std::array<const char*, 4> kLabels = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};

} // namespace

void LoadPanel::Describe(engine::FieldList<LoadPanel>& fields) {
    fields.Binds(kText);
}

void LoadPanel::Awake() {
    const engine::GameObject* label = Object().Find(kText);
    text = label ? label->GetComponent<engine::TextWidget>() : nullptr;
}

void LoadPanel::Update(float deltaTime) {
    value += deltaTime;
    if (value > kStep) {
        Change();
        value = 0.0f;
    }
}

void LoadPanel::Change() {
    // The counter wraps through the remainder: num 5 gives 5 % 4 = 1, "LOADING.".
    if (text)
        text->Text = kLabels[static_cast<std::size_t>(num % 4)];
    ++num;
}

void LoadPanel::Show(float time) {
    ToolManager::inst(GetScene()).DoAction(time, [] {
        if (UIRoot::Inst)
            UIRoot::Inst->Close<LoadPanel>();
    });
}
