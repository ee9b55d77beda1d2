#pragma once

#include <string>

#include "core/BaseItemData.h"
#include "core/Const.h"
#include "core/EvtListener.h"
#include "platform/content/FieldListFwd.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/SliderWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The button of one upgrade track on the main panel's bottom bar: shows the next level's price
// (or "MAX") and the track's bonus, is pressable while the track can be bought, and buys one
// level per press. The number button also spawns the bought house and shows how far purchases
// are from delivering the next house level ("Slider" and "Text", children of that button only).
class BaseItemCom : public engine::Component {
public:
    // Content may set another, up to Const::MaxTrackLV (saves refuse more).
    int MaxLv = 100;
    engine::Ref<engine::TextWidget> ConsumeTxt; // child "Consume"
    engine::Ref<engine::TextWidget> LvTxt;      // child "Lv"
    engine::Ref<engine::ButtonWidget> Btn;      // on the button's own object
    // One of DataContral's tracks, set by Init; null before.
    BaseItemData* Data = nullptr;

    static void Describe(engine::FieldList<BaseItemCom>& fields);

    // Binds the button to a track, once: redraws, listens to OnMoneyChange until destroyed, and
    // buys a level on each press.
    void Init(BaseItemData& data);

    int LV() const { return Data->LV(); }
    void SetLV(int lv) { Data->SetLV(lv); }
    float Value() const { return Data->Value(); }
    std::string ValueStr() const { return Data->ValueStr(); }
    float Consume() const { return Data->Consume(); }
    bool CanUp() const { return Data->CanUp(); }
    bool IsMax() const { return LV() >= MaxLv || LV() >= Const::MaxTrackLV; }

    // Price, pressability and bonus; the argument array is ignored. Also called by the spawn
    // slots on the number button when a slot fills or empties.
    void RefreshUI(const EvtArgs& obj);
    // The house level that number purchases deliver next, and how close the one after is.
    void RefreshNum();
    // One purchase; the press handler. Nothing at the highest level.
    void AddLV();
    // A press on the grey button says why it is grey: a full deck (the house button) or too
    // little money.
    void ExplainRefusal();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::SliderWidget> slider_; // number button only
    engine::Ref<engine::TextWidget> numText_;  // number button only
    bool listening_ = false;
};
