/*
 * Turns a press on the object's own button into an opened settings panel, added through the UI
 * root; a missing button or a panel that fails to open is logged.
 */
#include "ui/SettingsButton.h"

#include <exception>
#include <string>

#include "platform/content/FieldList.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "ui/SettingsPanel.h"
#include "ui/UIRoot.h"

void SettingsButton::Describe(engine::FieldList<SettingsButton>&) {}

void SettingsButton::Awake() {
    auto* button = Object().GetComponent<engine::ButtonWidget>();
    if (!button) {
        engine::Log::Error("SettingsButton at \"" + Object().Path() + "\": no ButtonWidget");
        return;
    }
    button->AddPressHandler(*this, [this] { Open(); });
}

void SettingsButton::Open() {
    // Without a root there is nowhere to add the panel.
    if (!UIRoot::Inst || UIRoot::Inst->Get<SettingsPanel>())
        return;
    try {
        UIRoot::Inst->Add<SettingsPanel>();
    } catch (const std::exception& error) { // content without the panel: the game goes on
        engine::Log::Error(std::string("SettingsButton: ") + error.what());
    }
}
