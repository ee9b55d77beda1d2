/*
 * Fills the landmark panel from a name, a bonus kind and a fraction, and closes it through UIRoot
 * on a back press. Awake finds the children that Init writes to, so it has to run first. Children
 * that were not found are skipped.
 */
#include "ui/BuffPanel.h"

#include <array>
#include <string_view>

#include "platform/content/FieldList.h"
#include "support/ToolManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIRoot.h"

namespace {

template <class T> T* PanelChild(const engine::GameObject& object, const char* path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

// The position here is the child index handed to SetAllChildActiveState, so the order has to match
// the pictures under Icons.
constexpr std::array<std::string_view, 4> kLandmarks = {
    "Empire State Building", "Statue of Liberty", "Burj Al Arab Hotel", "Burj Khalifa Tower"};

} // namespace

void BuffPanel::Describe(engine::FieldList<BuffPanel>& fields) {
    for (const char* path : {"Name", "Info", "Back", "Icons"})
        fields.Binds(path);
}

void BuffPanel::Awake() {
    Name = PanelChild<engine::TextWidget>(Object(), "Name");
    Info = PanelChild<engine::TextWidget>(Object(), "Info");
    Back = PanelChild<engine::ButtonWidget>(Object(), "Back");
    Icons = Object().Find("Icons");
}

std::string BuffPanel::InfoText(BuffType buffType, float value) {
    // A bonus of 0.2 becomes 20 and reads "20% " in the sentence.
    const float percent = value * 100.0f;
    std::string text = "<color=#00FF0C>Increase the ";
    text += buffType == BuffType::IncomeBuff ? "Profits" : "Speed";
    text += "</color> of surrounding buildings by  <color=#00FF0C>";
    text += NumberFormat::General(percent);
    text += "% </color>";
    return text;
}

int BuffPanel::IconIndex(const std::string& name) {
    for (std::size_t i = 0; i < kLandmarks.size(); ++i)
        if (name == kLandmarks[i])
            return static_cast<int>(i);
    return 0;
}

void BuffPanel::Init(const std::string& name, BuffType buffType, float value) {
    if (Name)
        Name->Text = name;
    if (Info)
        Info->Text = InfoText(buffType, value);
    if (Icons)
        ToolManager::SetAllChildActiveState(*Icons, false, {IconIndex(name)});
    if (Back)
        backHandlers_.push_back(Back->AddPressHandler(*this, [this] { BackCB(); }));
}

void BuffPanel::BackCB() {
    if (UIRoot::Inst)
        UIRoot::Inst->Close<BuffPanel>();
    // Removes the handlers of every Init call so far, not just the latest, and clears the list so
    // no id is removed twice.
    if (Back)
        for (const engine::ButtonWidget::HandlerId id : backHandlers_)
            Back->RemovePressHandler(id);
    backHandlers_.clear();
}
