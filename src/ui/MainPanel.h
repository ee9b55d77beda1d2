#pragma once

#include "platform/scene/Ref.h"
#include "ui/BaseItemCom.h"
#include "ui/BasePanel.h"

// The heads-up display. For now only what the board calls: the number button, the area
// progress and the not-enough-money hint.
class MainPanel : public BasePanel {
public:
    // Upgrade button of the number track, child "Buttom/Num".
    engine::Ref<BaseItemCom> Num;

    void RefreshMoneyText();
    void RefreshProgressUI();
    void UpNoMoney();

protected:
    void Awake() override;
};
