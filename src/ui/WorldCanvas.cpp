/*
 * Runs two pieces of interface that stand in the world: the sign offering the second area and the
 * cross that removes a house. Init writes the price and calls RefeshUnlockUI, which hides the
 * sign, shows the lock or shows the button, depending on the area index and the first area's
 * blocks. While the button is offered, money events update its not-affordable look, and a press
 * runs UnLockCB, which unlocks the area and refreshes the sign. The cross works apart from this:
 * ShowCross ties it to a house and HideCross unties it.
 */
#include "ui/WorldCanvas.h"

#include <string>

#include <glm/vec3.hpp>

#include "board/BaseHouse.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "ui/NumberFormat.h"

using engine::GameObject;

WorldCanvas* WorldCanvas::Inst = nullptr;

namespace {

// Subscribing and unsubscribing both build their listener here, so a removal names the same method
// and canvas as the subscription did.
EvtListener MoneyListener(WorldCanvas& canvas) {
    return EvtListener::Bind<&WorldCanvas::RefreshUnlockBtn>(canvas);
}

// Where the cross stands from the house: up, and off to the right and back.
constexpr glm::vec3 kCrossOffset{0.73f, 1.6f, -0.73f};
constexpr float kCrossScale = 0.01f;
constexpr float kCrossPopTime = 0.5f; // s

} // namespace

void WorldCanvas::Describe(engine::FieldList<WorldCanvas>& fields) {
    for (const char* path :
         {"AreaLockUI/Lock", "AreaLockUI/Unlock", "AreaLockUI/Unlock/Text",
          "AreaLockUI/Unlock/Unlock_No", "AreaLockUI/Unlock/Unlock_No/Text", "Destroy"})
        fields.Binds(path);
}

void WorldCanvas::Awake() {
    Inst = this;
    AreaLockUI = Object().Find("AreaLockUI");
    GameObject* cross = Object().Find("Destroy");
    Destroy = cross ? cross->GetComponent<engine::ButtonWidget>() : nullptr;
    if (cross)
        cross->SetActive(false);
}

void WorldCanvas::OnDestroy() {
    if (moneySubscriptions_ > 0)
        EvtDispatcher::RemoveListener(Events::OnMoneyChange, MoneyListener(*this));
    moneySubscriptions_ = 0;
    DropUnlockHandlers();
    // Cleared only if it still points here, so another canvas that has since taken over Inst stays
    // reachable.
    if (Inst == this)
        Inst = nullptr;
}

GameObject* WorldCanvas::SignPart(const char* path) const {
    // Paths are relative to AreaLockUI. The result is null when the sign or the part is missing,
    // so callers test it before use.
    return AreaLockUI ? AreaLockUI->Find(path) : nullptr;
}

engine::ButtonWidget* WorldCanvas::UnlockButton() const {
    GameObject* unlock = SignPart("Unlock");
    return unlock ? unlock->GetComponent<engine::ButtonWidget>() : nullptr;
}

// --- the area-unlock sign

void WorldCanvas::Init() {
    RefeshUnlockUI(true);
    const std::string price = NumberFormat::GetNumStr(Const::Area2UnlockPrice);
    for (const char* path : {"Unlock/Text", "Unlock/Unlock_No/Text"})
        if (GameObject* label = SignPart(path))
            if (auto* text = label->GetComponent<engine::TextWidget>())
                text->Text = price;
}

void WorldCanvas::RefeshUnlockUI(bool isInit) {
    if (DataContral::CurrentAreaIndex == 1) {
        if (AreaLockUI)
            AreaLockUI->SetActive(false);
        return;
    }
    // Stays null without a GameContral, without areas or with an empty first entry; the sign then
    // shows the lock, as for an unfinished area.
    const BlockArea* first = GameContral::Inst && !GameContral::Inst->blockAreas.empty()
                                 ? GameContral::Inst->blockAreas.front().Get()
                                 : nullptr;
    GameObject* lock = SignPart("Lock");
    GameObject* unlock = SignPart("Unlock");
    if (first && first->IsAllBlockUnlock()) {
        if (lock)
            lock->SetActive(false);
        if (unlock)
            unlock->SetActive(true);
        EvtDispatcher::AddListener(Events::OnMoneyChange, MoneyListener(*this));
        ++moneySubscriptions_;
        if (engine::ButtonWidget* button = UnlockButton())
            unlockHandlers_.push_back(button->AddPressHandler(*this, [this] { UnLockCB(); }));
        // Sets the not-affordable look at once; otherwise it would wait for the next money change.
        RefreshUnlockBtn({});
        return;
    }
    if (lock)
        lock->SetActive(true);
    if (unlock)
        unlock->SetActive(false);
    if (!isInit) {
        EvtDispatcher::RemoveListener(Events::OnMoneyChange, MoneyListener(*this));
        moneySubscriptions_ = 0;
        DropUnlockHandlers();
    }
}

void WorldCanvas::DropUnlockHandlers() {
    // Handlers are removed by id, which leaves handlers added by others on the button. The ids are
    // forgotten even if the button is gone.
    if (engine::ButtonWidget* button = UnlockButton())
        for (const engine::ButtonWidget::HandlerId id : unlockHandlers_)
            button->RemovePressHandler(id);
    unlockHandlers_.clear();
}

void WorldCanvas::RefreshUnlockBtn(const EvtArgs& /*obj*/) {
    // Equality counts as not affordable: at a price of 100 the look is on with 100 and off with
    // 101.
    if (GameObject* notAffordable = SignPart("Unlock/Unlock_No"))
        notAffordable->SetActive(DataContral::Money <= Const::Area2UnlockPrice);
}

void WorldCanvas::UnLockCB() {
    // Entry 0 is the first area and entry 1 the second, so at least two entries are needed.
    if (GameContral::Inst && GameContral::Inst->blockAreas.size() > 1)
        if (BlockArea* second = GameContral::Inst->blockAreas[1].Get())
            second->Unlock();
    GetScene().GetAudio().Play(Sounds::Island);
    // Refreshed after Unlock, so the sign is chosen from the progress the press has made.
    RefeshUnlockUI(false);
}

// --- the destroy cross

void WorldCanvas::ShowCross(BaseHouse& house) {
    if (!Destroy)
        return;
    GameObject& cross = Destroy->Object();
    cross.SetPosition(house.Object().Position() + kCrossOffset);
    cross.SetActive(true);
    cross.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens& tweens = GetScene().GetTweens();
    // Ends a tween left from an earlier showing, which would otherwise compete with the new one
    // for the scale. OutBack then overshoots kCrossScale slightly before settling on it.
    tweens.KillAll(cross);
    tweens.Scale(cross, kCrossScale, kCrossPopTime).SetEase(engine::Ease::OutBack);
    // A Ref rather than a plain reference, because the house may be destroyed before the press;
    // the press then just hides the cross.
    const engine::Ref<BaseHouse> target(&house);
    Destroy->AddPressHandler(*this, [this, target] {
        if (target && GameContral::Inst) {
            GameContral::Inst->DestroyGrea(*target);
            GetScene().GetAudio().Play(Sounds::Removed);
        }
        HideCross();
    });
}

void WorldCanvas::HideCross() {
    if (!Destroy)
        return;
    Destroy->Object().SetActive(false);
    Destroy->RemoveAllPressHandlers();
}
