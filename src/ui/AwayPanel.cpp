/*
 * Offers the money earned while away and hands it over once, plain or doubled. Init fills in the
 * amount and binds both buttons; CollectCB and a rewarded video both end in Send, which passes the
 * amount to the game controller and closes the panel. The flag watching_ spans the video and
 * blocks both buttons, so nothing is paid out until VideoEnded has decided.
 */
#include "ui/AwayPanel.h"

#include "ads/AdPlacements.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Scene.h"
#include "ui/MainPanel.h"
#include "ui/NumberFormat.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kAmount = "Card/Amount";
constexpr const char* kNote = "Card/Note";
constexpr const char* kCollect = "Card/Collect";
constexpr const char* kDouble = "Card/Double";

template <class T> T* AwayChild(const engine::GameObject& object, const char* path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void AwayPanel::Describe(engine::FieldList<AwayPanel>& fields) {
    for (const char* path : {kAmount, kNote, kCollect, kDouble})
        fields.Binds(path);
}

void AwayPanel::Awake() {
    Amount = AwayChild<engine::TextWidget>(Object(), kAmount);
    Note = AwayChild<engine::TextWidget>(Object(), kNote);
    Collect = AwayChild<engine::ButtonWidget>(Object(), kCollect);
    Double = AwayChild<engine::ButtonWidget>(Object(), kDouble);
}

void AwayPanel::Init() {
    GetScene().GetAudio().Play(Sounds::Away);
    RefreshAmount();
    if (Collect)
        Collect->AddPressHandler(*this, [this] { CollectCB(); });
    if (Double) {
        // Without the placements there is no video to offer.
        Double->Object().SetActive(static_cast<bool>(AdPlacements::Instance));
        Double->AddPressHandler(*this, [this] { DoubleCB(); });
    }
}

void AwayPanel::RefreshAmount() {
    if (Amount)
        Amount->Text = NumberFormat::GetNumStr(DataContral::AwayMoney.ToDouble());
}

void AwayPanel::CollectCB() {
    // Ignored during a video: a collect then would close the panel before the reward could double
    // the amount.
    if (!watching_ && Collect)
        Send(Collect->Object(), 1);
}

void AwayPanel::DoubleCB() {
    if (watching_ || !AdPlacements::Instance)
        return;
    watching_ = true;
    // The video can outlast the panel, so the callback holds a reference and does nothing once the
    // panel is gone.
    engine::Ref<AwayPanel> self = this;
    AdPlacements::Instance->ShowRewardedAdPlz([self](bool rewarded) {
        if (self)
            self->VideoEnded(rewarded);
    });
}

void AwayPanel::VideoEnded(bool rewarded) {
    watching_ = false;
    if (rewarded && Double) {
        Send(Double->Object(), 2);
        return;
    }
    // The offer is withdrawn after one failed try. With watching_ already false, Collect works
    // again.
    if (Double)
        Double->Object().SetActive(false);
    if (Note)
        Note->Text = "The video did not finish: collect it once";
}

void AwayPanel::Send(const engine::GameObject& from, int times) {
    MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    // Without a main panel or controller nothing is collected and the panel stays open, so the
    // amount is not lost by closing.
    if (!main || !GameContral::Inst)
        return;
    // Collected before the close, because the start position is read from a button that belongs to
    // this panel.
    GameContral::Inst->Away().Collect(*main, from.Position(), times);
    UIRoot::Inst->Close<AwayPanel>();
}
