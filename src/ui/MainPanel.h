#pragma once

#include <glm/vec3.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/BaseItemCom.h"
#include "ui/BasePanel.h"

// The heads-up display, on screen for the whole game: the money, the current area's unlock
// progress with its country marker, and the bar of the three upgrade buttons; plus short-lived
// feedback (the not-enough-money hint, the floating money tip). "Tip" and "NoMoney" are
// templates held inactive in the panel: each use shows a copy of them.
class MainPanel : public BasePanel {
public:
    engine::Ref<engine::TextWidget> MoneyTxt;      // "Top/Image/Money"
    engine::Ref<BaseItemCom> Income;               // "Buttom/Income"
    engine::Ref<BaseItemCom> Speed;                // "Buttom/Speed"
    engine::Ref<BaseItemCom> Num;                  // "Buttom/Num"
    engine::Ref<engine::GameObject> ButtomTra;     // "Buttom"
    engine::Ref<engine::GameObject> MoneyObj;      // "Icons/Icon", the coin copied by bursts
    engine::Ref<engine::GameObject> CoinIconTra;   // "Top/Image", where the coins fly
    engine::Ref<engine::GameObject> Tip;           // "Tip"
    engine::Ref<engine::ImageWidget> Progress;     // "Top/Progress/Progress"
    engine::Ref<engine::TextWidget> ProgressValue; // "Top/Progress/Value"
    engine::Ref<engine::GameObject> CountryIcons;  // "Top/Progress/CountryIcons"
    engine::Ref<engine::TextWidget> CountryName;   // "Top/Progress/CountryName"
    engine::Ref<engine::GameObject> NoMoney;       // "NoMoney"

    static void Describe(engine::FieldList<MainPanel>& fields);

    // Money, the three buttons, the progress; on a first start, the tutorial.
    void Init() override;

    void RefreshMoneyText();
    // The current area's unlocked share as a bar and "0.00%", and which of the country marker
    // and the new-area tip shows.
    void RefreshProgressUI();
    // A hint that slides up to the centre line in 0.5 s and goes 1 s after the call.
    void UpNoMoney();
    // "$ " and the amount at pos (the interface's world space) for 2 s.
    void ShowTip(glm::vec3 pos, float num);

    void HideButtom();
    void ShowButtom();

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> tipNew_; // "Tip/TipNew" below CountryName
};
