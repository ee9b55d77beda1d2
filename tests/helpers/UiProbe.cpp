#include "helpers/UiProbe.h"

#include "tutorial/TutorialPanel.h"
#include "ui/BuffPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

MainPanel& UiProbe::Main() {
    return *UIRoot::Inst->Get<MainPanel>();
}

BuffPanel* UiProbe::Buff() {
    return UIRoot::Inst->Get<BuffPanel>();
}

TutorialPanel* UiProbe::Tutorial() {
    return UIRoot::Inst->Get<TutorialPanel>();
}

const engine::Camera& UiProbe::Camera() {
    return *UIRoot::Inst->UICamera;
}

void UiProbe::SetMoney(const MoneyAmount& value) {
    UIRoot::SetMoney(value);
}
