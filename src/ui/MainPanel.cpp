#include "ui/MainPanel.h"

#include "platform/scene/GameObject.h"

void MainPanel::Awake() {
    if (engine::GameObject* num = Object().Find("Buttom/Num"))
        Num = num->GetComponent<BaseItemCom>();
}

void MainPanel::RefreshMoneyText() {}

void MainPanel::RefreshProgressUI() {}

void MainPanel::UpNoMoney() {}
