#pragma once

#include <vector>

#include "core/EvtListener.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseHouse;

// The canvas placed in the world. It carries the area-unlock sign ("AreaLockUI": a lock while
// the first area is being built, then a button priced at the second area that opens it) and the
// destroy cross ("Destroy") that pops up over a house whose block was tapped.
//
// The sign stands where the scene puts it; the code places only the cross. The sign takes no
// money: the price decides only whether its not-affordable look ("Unlock/Unlock_No") covers the
// button, and that look catches presses itself, so it keeps them from the button.
class WorldCanvas : public engine::Component {
public:
    static WorldCanvas* Inst;

    engine::Ref<engine::GameObject> AreaLockUI;
    engine::Ref<engine::ButtonWidget> Destroy;

    static void Describe(engine::FieldList<WorldCanvas>& fields);

    void Init();
    // Brings the sign in line with the progress: gone once the second area is open, the button
    // once the first area is complete, the lock before.
    void RefeshUnlockUI(bool isInit);
    // The OnMoneyChange listener while the button is offered: the not-affordable look shows
    // while the money does not exceed the price.
    void RefreshUnlockBtn(const EvtArgs& obj);
    // The press handler of the sign's button: opens the second area.
    void UnLockCB();
    // The cross above house; a press removes that house.
    void ShowCross(BaseHouse& house);
    void HideCross();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* SignPart(const char* path) const;
    engine::ButtonWidget* UnlockButton() const;
    void DropUnlockHandlers();

    std::vector<engine::ButtonWidget::HandlerId> unlockHandlers_; // one per offer of the button
    int moneySubscriptions_ = 0;
};
