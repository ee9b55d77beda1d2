#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

// "While you were away": what the board earned while the game was closed, with two ways to take
// it. Collect sends it to the money counter with the main panel's coin burst; the video button
// plays the rewarded video and sends twice the amount, but only once the reward notification
// has arrived. A video that fails or is closed early takes its button away, and Collect still
// pays once. Opened by the game controller (see AwayIncome); closes itself on a collect.
class AwayPanel : public BasePanel {
public:
    engine::Ref<engine::TextWidget> Amount;    // "Card/Amount"
    engine::Ref<engine::TextWidget> Note;      // "Card/Note"
    engine::Ref<engine::ButtonWidget> Collect; // "Card/Collect"
    engine::Ref<engine::ButtonWidget> Double;  // "Card/Double"

    static void Describe(engine::FieldList<AwayPanel>& fields);

    // Shows the amount waiting and binds the two buttons.
    void Init() override;
    // Refreshes the amount; the game controller calls it when more was earned while it was up.
    void RefreshAmount();
    void CollectCB();
    void DoubleCB();
    // How the video went: twice the amount on a reward, else only Collect is left.
    void VideoEnded(bool rewarded);

protected:
    void Awake() override;

private:
    // Sends the amount times `times` from `from`'s place, then closes the panel.
    void Send(const engine::GameObject& from, int times);

    bool watching_ = false;
};
