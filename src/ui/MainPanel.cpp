#include "ui/MainPanel.h"

#include <string>

#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/scene/Scene.h"
#include "support/ToolManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIRoot.h"

namespace {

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

constexpr float kHintSlide = 0.5f; // s
constexpr float kHintLife = 1.0f;  // s
constexpr float kTipLife = 2.0f;   // s

template <class T> T* ChildComponent(const engine::GameObject& object, const std::string& path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void MainPanel::Describe(engine::FieldList<MainPanel>& fields) {
    for (const char* path : {kMoney, kIncome, kSpeed, kNum, kButtom, kCoin, kCoinIcon, kTip,
                             kProgress, kProgressValue, kCountryIcons, kCountryName, kNoMoney})
        fields.Binds(path);
    fields.Binds(std::string(kTip) + "/" + kTipText);
    fields.Binds(std::string(kCountryName) + "/" + kTipNew);
    // Read by the number button alone.
    fields.Binds(std::string(kNum) + "/Slider");
    fields.Binds(std::string(kNum) + "/Text");
}

void MainPanel::Awake() {
    const engine::GameObject& self = Object();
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
    tipNew_ = CountryName ? CountryName->Object().Find(kTipNew) : nullptr;
    NoMoney = self.Find(kNoMoney);
}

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
        MoneyTxt->Text = UIRoot::GetNumStr(DataContral::Money);
}

void MainPanel::RefreshProgressUI() {
    const float p = GameContral::Inst ? GameContral::Inst->GetAreaUnlockProgress() : 0.0f;
    if (Progress)
        Progress->SetFillAmount(p);
    if (ProgressValue)
        ProgressValue->Text = NumberFormat::TwoDecimals(p * 100.0f) + "%";
    const bool secondArea = DataContral::CurrentAreaIndex == 1;
    if (CountryIcons)
        CountryIcons->SetActive(!secondArea);
    if (tipNew_)
        tipNew_->SetActive(secondArea);
}

void MainPanel::UpNoMoney() {
    if (!NoMoney)
        return;
    engine::Scene& scene = GetScene();
    engine::GameObject& hint = scene.Instantiate(*NoMoney, &Object());
    hint.SetActive(true);
    const float height = static_cast<float>(scene.GetScreen().Height);
    hint.SetLocalPosition(glm::vec3(0.0f, -height * 0.5f, 0.0f));
    scene.GetTweens().MoveLocalY(hint, 0.0f, kHintSlide);
    ToolManager::inst(scene).DestroyObj(kHintLife, hint);
}

void MainPanel::ShowTip(glm::vec3 pos, float num) {
    if (!Tip)
        return;
    engine::Scene& scene = GetScene();
    engine::GameObject& tip = scene.Instantiate(*Tip, &Object());
    tip.SetPosition(pos);
    if (engine::TextWidget* text = ChildComponent<engine::TextWidget>(tip, kTipText))
        text->Text = "$ " + NumberFormat::General(num);
    tip.SetActive(true);
    ToolManager::inst(scene).DestroyObj(kTipLife, tip);
}

void MainPanel::HideButtom() {
    if (ButtomTra)
        ButtomTra->SetActive(false);
}

void MainPanel::ShowButtom() {
    if (ButtomTra)
        ButtomTra->SetActive(true);
}
