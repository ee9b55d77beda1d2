/*
 * Reaches the live interface root through UIRoot::Inst and hands back what the root gives. The
 * panel headers are included here because the calls name the panel classes as template arguments,
 * while callers get by with the forward declarations in the header. Nothing is kept between calls,
 * so each result reflects the root at that moment.
 */
#include "helpers/UiProbe.h"

#include "tutorial/TutorialPanel.h"
#include "ui/AwayPanel.h"
#include "ui/BuffPanel.h"
#include "ui/LoadPanel.h"
#include "ui/MainPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/TownPanel.h"
#include "ui/UIRoot.h"

void UiProbe::AddRoot(engine::GameObject& holder) {
    holder.AddComponent<UIRoot>();
}

bool UiProbe::HasRoot() {
    // Tests the reference itself without following it, so it can be asked when there is no root.
    return bool(UIRoot::Inst);
}

MainPanel* UiProbe::RootsMainPanel() {
    return UIRoot::Inst->mainPanel.Get();
}

MainPanel* UiProbe::OpenMain() {
    return UIRoot::Inst->Get<MainPanel>();
}

LoadPanel* UiProbe::Load() {
    return UIRoot::Inst->Get<LoadPanel>();
}

MainPanel& UiProbe::Main() {
    // Follows the lookup's result unchecked, so the main panel must be open; OpenMain is the call
    // for when it may not be.
    return *UIRoot::Inst->Get<MainPanel>();
}

BuffPanel* UiProbe::Buff() {
    return UIRoot::Inst->Get<BuffPanel>();
}

TutorialPanel* UiProbe::Tutorial() {
    return UIRoot::Inst->Get<TutorialPanel>();
}

AwayPanel* UiProbe::Away() {
    return UIRoot::Inst->Get<AwayPanel>();
}

TownPanel* UiProbe::Town() {
    return UIRoot::Inst->Get<TownPanel>();
}

SettingsPanel* UiProbe::Settings() {
    return UIRoot::Inst->Get<SettingsPanel>();
}

void UiProbe::CloseAway() {
    UIRoot::Inst->Close<AwayPanel>();
}

AwayPanel& UiProbe::AddAway() {
    return UIRoot::Inst->Add<AwayPanel>();
}

TownPanel& UiProbe::AddTown() {
    return UIRoot::Inst->Add<TownPanel>();
}

TutorialPanel& UiProbe::AddTutorial() {
    return UIRoot::Inst->Add<TutorialPanel>();
}

engine::GameObject& UiProbe::Object() {
    return UIRoot::Inst->Object();
}

glm::vec3 UiProbe::UIPos(glm::vec3 world) {
    return UIRoot::Inst->GetUIPos(world);
}

const engine::Camera& UiProbe::Camera() {
    return *UIRoot::Inst->UICamera;
}

void UiProbe::SetMoney(const MoneyAmount& value) {
    UIRoot::SetMoney(value);
}
