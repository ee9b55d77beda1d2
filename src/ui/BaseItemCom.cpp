/*
 * Sells levels of one upgrade track and keeps its button in step with money and level. Init ties
 * the component to a track; from then on each OnMoneyChange redraws it through RefreshUI, which
 * also decides whether the button takes presses. An accepted press goes to AddLV, a refused one to
 * ExplainRefusal. On the number track a purchase also delivers a house, and the shared count
 * DataContral::CreatHouseNum sets both that house's level and the progress bar.
 */
#include "ui/BaseItemCom.h"

#include <any>

#include <glm/vec3.hpp>

#include "core/Const.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "platform/content/FieldList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kDeckFullHint = "Deck full! Place a house first";

template <class T> T* ChildComponent(const engine::GameObject& object, const char* path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void BaseItemCom::Describe(engine::FieldList<BaseItemCom>& fields) {
    fields.Add("MaxLv", &BaseItemCom::MaxLv);
    fields.Binds("Consume");
    fields.Binds("Lv");
}

void BaseItemCom::Awake() {
    ConsumeTxt = ChildComponent<engine::TextWidget>(Object(), "Consume");
    LvTxt = ChildComponent<engine::TextWidget>(Object(), "Lv");
    Btn = Object().GetComponent<engine::ButtonWidget>();
    slider_ = ChildComponent<engine::SliderWidget>(Object(), "Slider");
    numText_ = ChildComponent<engine::TextWidget>(Object(), "Text");
}

void BaseItemCom::OnDestroy() {
    // The dispatcher would otherwise keep calling a destroyed component. The flag covers a button
    // destroyed before Init ever registered it.
    if (listening_)
        EvtDispatcher::RemoveListener(Events::OnMoneyChange,
                                      EvtListener::Bind<&BaseItemCom::RefreshUI>(*this));
}

void BaseItemCom::Init(BaseItemData& data) {
    Data = &data;
    RefreshUI({});
    EvtDispatcher::AddListener(Events::OnMoneyChange,
                               EvtListener::Bind<&BaseItemCom::RefreshUI>(*this));
    listening_ = true;
    if (Btn) {
        Btn->AddPressHandler(*this, [this] { AddLV(); });
        Btn->SetRefusedHandler(*this, [this] { ExplainRefusal(); });
    }
    if (Data->ID == BaseItemData::NumID)
        RefreshNum();
}

void BaseItemCom::RefreshUI(const EvtArgs& /*obj*/) {
    if (!Data)
        return;
    if (ConsumeTxt)
        ConsumeTxt->Text = IsMax() ? "MAX" : UIRoot::GetNumStr(Consume());
    // The highest level does not enter here: a press there is refused by AddLV instead.
    if (Btn)
        Btn->Pressable = CanUp();
    if (LvTxt)
        LvTxt->Text = ValueStr();
}

void BaseItemCom::RefreshNum() {
    const int n = DataContral::CreatHouseNum;
    if (n < Const::LV2) {
        // The casts matter because both counts are integers, and an integer division would give 0
        // all the way up. With the threshold at 60, a count of 30 fills half the bar; at 60 the
        // next branch takes over and starts again from 0.
        if (slider_)
            slider_->SetValue(static_cast<float>(n) / static_cast<float>(Const::LV2));
        if (numText_)
            numText_->Text = "House lv1";
    } else if (n < Const::LV3) {
        // Divided by the second threshold, not by the width of the range: the bar stops just
        // under half before level 3.
        if (slider_)
            slider_->SetValue(static_cast<float>(n - Const::LV2) / static_cast<float>(Const::LV3));
        if (numText_)
            numText_->Text = "House lv2";
    } else {
        if (slider_)
            slider_->Object().SetActive(false);
        if (numText_) {
            numText_->Text = "House lv3";
            numText_->Object().SetLocalPosition(glm::vec3(23.0f, 40.0f, 0.0f));
        }
    }
}

void BaseItemCom::ExplainRefusal() {
    MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->mainPanel.Get() : nullptr;
    if (!Data || !panel || IsMax())
        return;
    // A full deck is reported ahead of missing money, so a player who lacks both is told to place
    // a house first.
    const bool deckFull =
        Data->ID == BaseItemData::NumID && GameContral::Inst && !GameContral::Inst->HasEmptyPlace();
    if (deckFull)
        panel->UpHint(kDeckFullHint);
    else if (Consume() > DataContral::Money)
        panel->UpNoMoney();
}

void BaseItemCom::AddLV() {
    // Of the conditions for buying, just the highest level is checked here. The rest is left to
    // Btn->Pressable, which RefreshUI sets from CanUp, so any other caller has to ask CanUp first.
    if (!Data || IsMax())
        return;
    engine::Tweens& tweens = GetScene().GetTweens();
    // Finishes a punch still running from the last press, so that the new one starts from the
    // resting scale and quick presses do not leave the button shrunken.
    tweens.FinishAll(Object());
    tweens.PunchScale(Object(), glm::vec3(-0.2f), 0.15f, 1, 0.0f);
    // Paid before the level goes up, because Consume gives the price for the level the track has
    // now. The amount is a change, hence the minus sign.
    UIRoot::SetMoney(-Consume());
    SetLV(LV() + 1);
    RefreshUI({});
    if (Data->ID == BaseItemData::NumID) {
        // The count before this purchase picks the level: purchases 1-60 deliver level 1,
        // 61-120 level 2, every later one level 3.
        const int n = DataContral::CreatHouseNum;
        const int lv = n < Const::LV2 ? 1 : n < Const::LV3 ? 2 : 3;
        if (GameContral::Inst)
            GameContral::Inst->AddGear(lv);
        // Raised after the level is chosen: counted first, the 60th purchase would read 60 and
        // deliver level 2 instead of 1.
        DataContral::CountUp(DataContral::CreatHouseNum);
        RefreshNum();
    }
    // Sent last, so listeners find the money, level and house count already updated.
    EvtDispatcher::Trigger(Events::OnLvAdd, {std::any(Data->ID)});
}
