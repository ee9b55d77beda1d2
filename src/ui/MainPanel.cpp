/*
 * Keeps the main screen's figures up to date and plays its money effects: hints, floating tips and
 * the coin burst. Awake finds the children, and Init hands the three track buttons their data and
 * may start the first tutorial. Update then keeps the top line, and the tutorial's tip under it,
 * clear of the ad banner. Both ShowMoney calls run Burst as a routine, which springs coins one by
 * one and credits the whole sum at its end; the coins are decoration and carry no money. Hints and
 * tips are copies of templates that are destroyed after a fixed life.
 */
#include "ui/MainPanel.h"

#include <string>
#include <utility>

#include "ads/AdPlacements.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "platform/ads/AdsService.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/time/Routines.h"
#include "platform/time/Tweens.h"
#include "support/ToolManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/NumberFormat.h"
#include "ui/UIRoot.h"

namespace {

// Describe and Awake both use these constants, so a declared path and the path looked up cannot
// drift apart.
constexpr const char* kMoney = "Top/Image/Money";
constexpr const char* kIncome = "Buttom/Income";
constexpr const char* kSpeed = "Buttom/Speed";
constexpr const char* kNum = "Buttom/Num";
constexpr const char* kButtom = "Buttom";
constexpr const char* kCoin = "Icons/Icon";
constexpr const char* kCoinIcon = "Top/Image";
constexpr const char* kTip = "Tip";
constexpr const char* kTipText = "Tip/Text"; // inside a copy of the tip
constexpr const char* kProgress = "Top/Progress/Progress";
constexpr const char* kProgressValue = "Top/Progress/Value";
constexpr const char* kCountryIcons = "Top/Progress/CountryIcons";
constexpr const char* kCountryName = "Top/Progress/CountryName";
constexpr const char* kTipNew = "Tip/TipNew"; // below the country name
constexpr const char* kNoMoney = "NoMoney";

// The top line's place below the safe area's edge, in canvas units: the new-area badge rises
// this far above the line's rectangle, and a gap parts it from the banner.
constexpr float kBadgeRise = 16.0f;
constexpr float kTopGap = 6.0f;
constexpr float kTipHalfHeight = 44.0f; // the tutorial's tip, "InfoRoot/Info"

constexpr float kHintSlide = 0.5f; // s
constexpr float kWideHintWidth = 680.0f;
constexpr float kWideHintFontSize = 36.0f;
constexpr float kHintLife = 1.0f; // s
constexpr float kTipLife = 2.0f;  // s

// The coin burst.
constexpr int kCoins = 15;
constexpr int kCoinGapMs = 20;        // real time before each coin
// The credit comes after 15 x 20 + 600 = 900 ms at the earliest. It runs on its own clock and does
// not wait for coins to land: one coin alone takes 0.5 s to scatter and 0.5 s to fly.
constexpr int kCreditWaitMs = 600;    // real time after the last coin, before the credit
constexpr float kTurnRange = 90.0f;   // degrees either way about z
constexpr float kScatterRadius = 150; // in the parent's local units
constexpr float kScatterTime = 0.5f;
constexpr float kFlightTime = 0.5f;
constexpr float kArrivedScale = 0.4f;
constexpr float kShrinkTime = 0.2f;

template <class T> T* ChildComponent(const engine::GameObject& object, const std::string& path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void MainPanel::Describe(engine::FieldList<MainPanel>& fields) {
    for (const char* path : {kMoney, kIncome, kSpeed, kNum, kButtom, kCoin, kCoinIcon, kTip,
                             kProgress, kProgressValue, kCountryIcons, kCountryName, kNoMoney})
        fields.Binds(path);
    // kTipText starts inside the tip, so the full path is "Tip/Tip/Text". In the same way the line
    // below gives "Top/Progress/CountryName/Tip/TipNew".
    fields.Binds(std::string(kTip) + "/" + kTipText);
    fields.Binds(std::string(kCountryName) + "/" + kTipNew);
    // Read by the number button alone.
    fields.Binds(std::string(kNum) + "/Slider");
    fields.Binds(std::string(kNum) + "/Text");
}

void MainPanel::Awake() {
    engine::GameObject& self = Object();
    MoneyTxt = ChildComponent<engine::TextWidget>(self, kMoney);
    Income = ChildComponent<BaseItemCom>(self, kIncome);
    Speed = ChildComponent<BaseItemCom>(self, kSpeed);
    Num = ChildComponent<BaseItemCom>(self, kNum);
    ButtomTra = self.Find(kButtom);
    MoneyObj = self.Find(kCoin);
    CoinIconTra = self.Find(kCoinIcon);
    Tip = self.Find(kTip);
    Progress = ChildComponent<engine::ImageWidget>(self, kProgress);
    ProgressValue = ChildComponent<engine::TextWidget>(self, kProgressValue);
    CountryIcons = self.Find(kCountryIcons);
    CountryName = ChildComponent<engine::TextWidget>(self, kCountryName);
    // Looked up from the label's object, so without a text at kCountryName this stays null as
    // well, and RefreshProgressUI skips it.
    tipNew_ = CountryName ? CountryName->Object().Find(kTipNew) : nullptr;
    NoMoney = self.Find(kNoMoney);
    if (engine::GameObject* top = self.Find("Top"))
        topRect_ = top->GetComponent<engine::InterfaceRect>();
}

void MainPanel::Update(float /*deltaTime*/) {
    KeepTopClearOfBanner();
}

float MainPanel::TopOffset() const {
    float banner = 0.0f;
    const engine::InterfaceCanvas* canvas =
        Object().GetComponentInParent<engine::InterfaceCanvas>();
    const AdPlacements* ads = AdPlacements::Instance.Get();
    if (canvas && ads && ads->bannerView) {
        const engine::ScreenRect area = GetScene().GetAds().BannerArea(*ads->bannerView);
        const engine::ScreenArea safe = GetScene().GetScreen().SafeArea();
        // The safe area's upper edge minus the banner's lower edge, with y counted upwards: how
        // far the banner reaches down into the safe area. With a safe area from 100 to 2300 and a
        // banner whose lower edge is at 2150, that is 150 pixels; at a scale factor of 2 it makes
        // 75 canvas units and a result of 75 + 16 + 6 = 97. A banner wholly above the edge gives
        // zero or less and does not count, leaving 22.
        const float below = static_cast<float>(safe.Y + safe.Height) - area.Y;
        if (area.Height > 0.0f && below > 0.0f)
            banner = below / canvas->ScaleFactor();
    }
    return banner + kBadgeRise + kTopGap;
}

void MainPanel::KeepTopClearOfBanner() {
    if (!topRect_)
        return;
    const float offset = TopOffset();
    // Offsets count downwards and positions upwards, hence the minus sign; x stays as the layout
    // set it.
    const glm::vec2 at(topRect_->Position().x, -offset);
    // This runs every frame, so the position is written only when it has really changed.
    if (topRect_->Position() != at)
        topRect_->SetPosition(at);
    // The tutorial's tip stands right below the line, where the view leaves it room.
    TutorialPanel* tutorial = UIRoot::Inst ? UIRoot::Inst->Get<TutorialPanel>() : nullptr;
    engine::GameObject* tip = tutorial ? tutorial->Object().Find("InfoRoot") : nullptr;
    engine::InterfaceRect* tipRect = tip ? tip->GetComponent<engine::InterfaceRect>() : nullptr;
    if (!tipRect)
        return;
    const float below = offset + topRect_->Size().y + kTopGap + kTipHalfHeight;
    // Anchored to the middle of the top edge before the position is compared, since a position is
    // measured from the anchors and -below has to count from the top.
    if (tipRect->AnchorMin() != glm::vec2(0.5f, 1.0f))
        tipRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    const glm::vec2 tipAt(tipRect->Position().x, -below);
    if (tipRect->Position() != tipAt)
        tipRect->SetPosition(tipAt);
}

// Gives each track button its data once. The buttons listen for money changes themselves after
// that, so RefreshMoneyText has to look after the money label alone.
void MainPanel::Init() {
    RefreshMoneyText();
    if (Income)
        Income->Init(DataContral::IncomeItemData);
    if (Speed)
        Speed->Init(DataContral::SpeedItemData);
    if (Num)
        Num->Init(DataContral::NumItemData);
    RefreshProgressUI();
    if (DataContral::ShowTutorial) {
        // Cleared first, so the tutorial is not offered again whether or not it is finished.
        DataContral::ShowTutorial = false;
        TutorialManager::GameFirstStartTutorial();
    }
}

void MainPanel::RefreshMoneyText() {
    if (MoneyTxt)
        MoneyTxt->Text = UIRoot::GetNumStr(DataContral::Money.ToDouble());
}

void MainPanel::RefreshProgressUI() {
    const float p = GameContral::Inst ? GameContral::Inst->GetAreaUnlockProgress() : 0.0f;
    if (Progress)
        Progress->SetFillAmount(p);
    // The progress is a fraction: 0.25 fills a quarter of the bar and reads as 25 percent.
    if (ProgressValue)
        ProgressValue->Text = NumberFormat::TwoDecimals(p * 100.0f) + "%";
    // Index 1 alone swaps the country icons for the badge below the country name; any other index
    // shows the icons.
    const bool secondArea = DataContral::CurrentAreaIndex == 1;
    if (CountryIcons)
        CountryIcons->SetActive(!secondArea);
    if (tipNew_)
        tipNew_->SetActive(secondArea);
}

void MainPanel::UpHint(const std::string& text) {
    // One card at a time: while the last one stands, new words are dropped, so repeated presses do
    // not stack cards. A card already marked for destruction counts as gone.
    if (!NoMoney || (hint_ && !hint_->PendingDestroy()))
        return;
    // Borrows the money hint's card, slide and lifetime. UpNoMoney leaves the new copy in hint_,
    // and the lines below change its width and words.
    UpNoMoney();
    if (!hint_)
        return;
    // Longer words than the money's: a wider card, a smaller size.
    if (auto* card = hint_->GetComponent<engine::InterfaceRect>())
        card->SetSizeDelta({kWideHintWidth, card->SizeDelta().y});
    if (engine::TextWidget* words = ChildComponent<engine::TextWidget>(*hint_, "Text")) {
        words->Text = text;
        words->FontSize = kWideHintFontSize;
    }
}

void MainPanel::UpNoMoney() {
    if (!NoMoney)
        return;
    engine::Scene& scene = GetScene();
    engine::GameObject& hint = scene.Instantiate(*NoMoney, &Object());
    // Unlike UpHint, this makes a new card on each call, and hint_ follows the newest.
    hint_ = &hint;
    hint.SetActive(true);
    const float height = static_cast<float>(scene.GetScreen().Height);
    // Starts half a screen height below the panel's origin, at -1000 for a height of 2000, and
    // slides up to 0. The slide takes 0.5 s of the card's life of 1 s, so it rests for about half
    // a second.
    hint.SetLocalPosition(glm::vec3(0.0f, -height * 0.5f, 0.0f));
    scene.GetTweens().MoveLocalY(hint, 0.0f, kHintSlide);
    ToolManager::inst(scene).DestroyObj(kHintLife, hint);
}

void MainPanel::ShowTip(glm::vec3 pos, float num) {
    ShowTipText(pos, "$ " + NumberFormat::General(num));
}

void MainPanel::ShowTipText(glm::vec3 pos, const std::string& shown) {
    if (!Tip)
        return;
    engine::Scene& scene = GetScene();
    engine::GameObject& tip = scene.Instantiate(*Tip, &Object());
    tip.SetPosition(pos);
    if (engine::TextWidget* text = ChildComponent<engine::TextWidget>(tip, kTipText))
        text->Text = shown;
    tip.SetActive(true);
    ToolManager::inst(scene).DestroyObj(kTipLife, tip);
}

void MainPanel::ShowMoney(glm::vec3 startPos, double num) {
    CreateObjEffect(startPos, num, MoneyObj.Get(), CoinIconTra.Get(), false);
    // The narrowing to float touches the tip's text alone; the burst credits the full double.
    ShowTip(startPos, static_cast<float>(num));
}

void MainPanel::CreateObjEffect(glm::vec3 pos, double num, engine::GameObject* baseobj,
                                engine::GameObject* tragetTra, bool isOnlyBlow) {
    // Burst takes references, so the raw pointers are turned into them here, before the routine
    // goes on beyond this call.
    GetScene().GetRoutines().Start(*this, Burst(pos, num, baseobj, tragetTra, isOnlyBlow, {}));
}

void MainPanel::ShowMoney(glm::vec3 startPos, const MoneyAmount& num,
                          std::function<void()> credited) {
    // The amount goes to the credit as a MoneyAmount; the conversion to double below is for the
    // tip's text.
    GetScene().GetRoutines().Start(
        *this, Burst(startPos, num, MoneyObj, CoinIconTra, false, std::move(credited)));
    ShowTipText(startPos, "$ " + NumberFormat::GetNumStr(num.ToDouble()));
}

// The parameters are taken by value because a coroutine keeps its own copies across its waits;
// references to a caller's temporaries would dangle after the first one.
engine::Routine MainPanel::Burst(glm::vec3 pos, MoneyAmount num,
                                 engine::Ref<engine::GameObject> baseobj,
                                 engine::Ref<engine::GameObject> tragetTra, bool isOnlyBlow,
                                 std::function<void()> credited) {
    for (int i = 0; i < kCoins; ++i) {
        co_await engine::WaitRealtime{kCoinGapMs};
        if (isOnlyBlow)
            CreateCoinAnim(i, pos, baseobj.Get());
        else
            CreateCoinAnim(i, pos, baseobj.Get(), tragetTra.Get());
    }
    co_await engine::WaitRealtime{kCreditWaitMs};
    // The whole sum is credited once here and not shared out among the coins, so a burst that
    // could show no coin pays the same.
    UIRoot::SetMoney(num);
    // Called after the credit, so the callback can rely on the money having been added.
    if (credited)
        credited();
}

void MainPanel::SpringCoin(glm::vec3 pos, engine::GameObject* baseobj,
                           const std::function<void(engine::GameObject&)>& scattered) {
    // Both kinds skip a coin without a template, so the burst still reaches its credit.
    if (!baseobj)
        return;
    engine::Scene& scene = GetScene();
    engine::GameObject* parent = baseobj->Parent();
    engine::GameObject& coin = scene.Instantiate(*baseobj, parent);
    coin.SetLocalScale(glm::vec3(1.0f));
    coin.SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(-kTurnRange, kTurnRange)});
    coin.SetActive(true);
    // The position comes in world space, while the coin is moved in its parent's local space.
    // Without a parent the two are the same.
    const glm::vec3 start = parent ? parent->InverseTransformPoint(pos) : pos;
    coin.SetLocalPosition(start);
    // A random point in the unit circle sets the direction and distance of the scatter: (0.6,
    // -0.8) lands the coin 90 units to the right and 120 down.
    const glm::vec2 r = engine::Random::InsideUnitCircle();
    engine::Ref<engine::GameObject> ref = &coin;
    scene.GetTweens()
        .MoveLocal(coin, {start.x + kScatterRadius * r.x, start.y + kScatterRadius * r.y, 0.0f},
                   kScatterTime)
        .OnComplete([ref, scattered] {
            // The coin may have been destroyed during the scatter; the next stage then has nothing
            // to move and is left out.
            if (ref)
                scattered(*ref);
        });
}

void MainPanel::CreateCoinAnim(int index, glm::vec3 pos, engine::GameObject* baseobj,
                               engine::GameObject* tragetTra) {
    // Held as a reference because it is used after the scatter and again after the flight, when
    // the target may be gone.
    engine::Ref<engine::GameObject> target = tragetTra;
    engine::Scene& scene = GetScene();
    SpringCoin(pos, baseobj, [&scene, index, target](engine::GameObject& coin) {
        engine::Tweens& tweens = scene.GetTweens();
        const engine::GameObject* parent = coin.Parent();
        // Worked out when the flight begins, so the coin heads for where the target is by then. If
        // the target is gone, the coin stays in place and still goes through its arrival.
        const glm::vec3 to = !target  ? coin.LocalPosition()
                             : parent ? parent->InverseTransformPoint(target->Position())
                                      : target->Position();
        engine::Ref<engine::GameObject> ref = &coin;
        tweens.MoveLocal(coin, to, kFlightTime).OnComplete([&scene, ref, index, target] {
            if (ref)
                scene.Destroy(*ref);
            // Every coin sounds on arrival, with a pitch that depends on its index in the burst.
            scene.GetAudio().Play(Sounds::CoinArrived, 0.7f, Sounds::CoinPitch(index));
            // The first coin alone makes the target bounce; fifteen arrivals some 20 ms apart
            // would otherwise start punches on top of one another.
            if (index != 0 || !target)
                return;
            // Back to full size before the punch, since one from another burst may still be
            // running and would give a wrong resting scale. The callback below sets it once more,
            // so no remainder is left.
            target->SetLocalScale(glm::vec3(1.0f));
            scene.GetTweens()
                .PunchScale(*target, glm::vec3(0.2f), 0.3f, 60, 0.0f)
                .OnComplete([target] {
                    if (target)
                        target->SetLocalScale(glm::vec3(1.0f));
                });
        });
        // Undoes the random turn SpringCoin gave the coin. Taking the shortest way, a coin
        // standing at 300 degrees turns 60 forward instead of 300 back.
        tweens.Rotate(coin, glm::vec3(0.0f), kFlightTime, engine::RotateMode::Shortest);
        // InQuart follows the fourth power of time: halfway through the flight just 1/16 of the
        // shrink from 1 to 0.4 is done, a scale of about 0.96, so the coin gets small close to the
        // target.
        tweens.Scale(coin, kArrivedScale, kFlightTime).SetEase(engine::Ease::InQuart);
    });
}

// The variant without a target: the coin scatters, shrinks where it landed and is destroyed, with
// no sound and no bounce.
void MainPanel::CreateCoinAnim(int /*index*/, glm::vec3 pos, engine::GameObject* baseobj) {
    engine::Scene& scene = GetScene();
    SpringCoin(pos, baseobj, [&scene](engine::GameObject& coin) {
        engine::Ref<engine::GameObject> ref = &coin;
        scene.GetTweens()
            .Scale(coin, 0.0f, kShrinkTime)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([&scene, ref] {
                if (ref)
                    scene.Destroy(*ref);
            });
    });
}

void MainPanel::HideButtom() {
    // Hides the three track buttons along with the bar. They stay registered for money changes,
    // since they leave the dispatcher when destroyed, not when hidden.
    if (ButtomTra)
        ButtomTra->SetActive(false);
}

void MainPanel::ShowButtom() {
    if (ButtomTra)
        ButtomTra->SetActive(true);
}
