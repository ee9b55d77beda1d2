#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/MoneyAmount.h"
#include "platform/content/FieldListFwd.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "ui/BaseItemCom.h"
#include "ui/BasePanel.h"

// The heads-up display, on screen for the whole game: the money, the current area's unlock
// progress with its country marker, and the bar of the three upgrade buttons; plus short-lived
// feedback (the not-enough-money hint, the floating money tip). "Tip" and "NoMoney" are
// templates held inactive in the panel: each use shows a copy of them. The top line keeps clear
// of the ad banner: it stands below the banner's place from the moment the banner is asked for,
// and moves up to the safe area's edge when there is none.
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
    // The same hint with other words; one at a time, a press while it shows adds none.
    void UpHint(const std::string& text);
    // "$ " and the amount at pos (the interface's world space) for 2 s.
    void ShowTip(glm::vec3 pos, float num);

    // Money from a point: a coin burst towards the money icon that credits num about 0.9 s
    // later, and the tip at startPos at once.
    void ShowMoney(glm::vec3 startPos, double num);
    // The same for an exact amount, the tip in the number format ("$ 12.3K"); credited runs
    // right after the amount is credited (never, if the panel goes first).
    void ShowMoney(glm::vec3 startPos, const MoneyAmount& num, std::function<void()> credited);
    // Fifteen coins spring out of pos (the interface's world space) one every 20 ms of real
    // time, then fly into tragetTra (or, isOnlyBlow, shrink away where they are); 600 ms after
    // the last one num is credited. Real time: the burst keeps its pace while the game is paused
    // or slowed. Returns at once; bursts run side by side, each crediting its own amount.
    void CreateObjEffect(glm::vec3 pos, double num, engine::GameObject* baseobj,
                         engine::GameObject* tragetTra, bool isOnlyBlow);

    void HideButtom();
    void ShowButtom();

    // Canvas units between the top of the safe area and the top of "Top": the banner's height
    // there, plus what the new-area badge rises above the line, plus a margin.
    float TopOffset() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::Routine Burst(glm::vec3 pos, MoneyAmount num, engine::Ref<engine::GameObject> baseobj,
                          engine::Ref<engine::GameObject> tragetTra, bool isOnlyBlow,
                          std::function<void()> credited);
    void ShowTipText(glm::vec3 pos, const std::string& text);
    // A coin copied from the template under the template's parent, scattering from pos; then
    // scattered runs on it. Nothing without a template.
    void SpringCoin(glm::vec3 pos, engine::GameObject* baseobj,
                    const std::function<void(engine::GameObject&)>& scattered);
    // A coin that flies to tragetTra; coin 0 punches it on arrival.
    void CreateCoinAnim(int index, glm::vec3 pos, engine::GameObject* baseobj,
                        engine::GameObject* tragetTra);
    // A coin that shrinks away where it scattered to.
    void CreateCoinAnim(int index, glm::vec3 pos, engine::GameObject* baseobj);

    void KeepTopClearOfBanner();

    engine::Ref<engine::GameObject> tipNew_;     // "Tip/TipNew" below CountryName
    engine::Ref<engine::InterfaceRect> topRect_; // "Top"
    engine::Ref<engine::GameObject> hint_;       // the last hint shown
};
