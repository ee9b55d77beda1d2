/*
 * Keeps each spawn slot's house as either a seat (currentGear) or a claim (claimedBy_). PutDown
 * seats a house and stores an action in its LockCB; picking the house up runs that action, and
 * Remove turns the seat into a claim. The static methods search the controller's birthPlaces, so
 * without a controller they find and release nothing.
 */
#include "board/BirthPlace.h"

#include "board/BaseHouse.h"
#include "core/GameContral.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

using engine::GameObject;
using engine::Ref;

void BirthPlace::SetCurrentGear(BaseHouse* house) {
    currentGear = house;
    RefreshNumberButton();
}

void BirthPlace::RefreshNumberButton() {
    // The number track can be bought only while a slot is free.
    if (UIRoot::Inst && UIRoot::Inst->mainPanel && UIRoot::Inst->mainPanel->Num)
        UIRoot::Inst->mainPanel->Num->RefreshUI({});
}

// The claim is worked out on every call, so claimedBy_ may still name a house whose claim has
// lapsed.
BaseHouse* BirthPlace::Claimant() const {
    BaseHouse* house = claimedBy_.Get();
    // A house committed to a block, or seated anywhere, no longer claims the slot.
    if (!house || house->CurrentBlock || house->Object().Parent())
        return nullptr;
    return house;
}

bool BirthPlace::IsFull() const {
    return currentGear || Claimant();
}

bool BirthPlace::IsFreeFor(const BaseHouse& house) const {
    if (currentGear)
        return false;
    const BaseHouse* claimant = Claimant();
    return !claimant || claimant == &house;
}

bool BirthPlace::PutDown(BaseHouse& house) {
    if (currentGear.Get() == &house)
        return true;
    if (!IsFreeFor(house))
        return false;
    house.Object().SetParent(&Object(), true);
    claimedBy_.Reset();
    currentGear = &house;
    // This also redraws the number button, so it has to follow the change of currentGear.
    DropClaimsOf(house);
    const Ref<BirthPlace> self(this);
    // The house may outlive the slot, hence the Ref. The house runs this action once, so every new
    // seat has to store it again.
    house.LockCB = [self] {
        if (self)
            self->Remove();
    };
    return true;
}

void BirthPlace::ForgetHouse(const BaseHouse& house) {
    if (GameContral::Inst)
        for (const Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
            if (slot && slot->currentGear.Get() == &house)
                slot->currentGear.Reset();
    DropClaimsOf(house);
}

BirthPlace* BirthPlace::ClaimedBy(const BaseHouse& house) {
    if (GameContral::Inst)
        for (const Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
            if (slot && slot->Claimant() == &house)
                return slot.Get();
    return nullptr;
}

void BirthPlace::DropClaimsOf(const BaseHouse& house) {
    // Seated somewhere, it keeps no other slot: a later pick-up must not leave it claiming two.
    if (GameContral::Inst)
        for (const Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
            if (slot && slot->claimedBy_.Get() == &house)
                slot->claimedBy_.Reset();
    RefreshNumberButton();
}

// The order matters: Claimant ignores a house that has a parent, so it is detached first, and the
// claim is stored before SetCurrentGear redraws the button, so the slot does not look free in
// between.
void BirthPlace::Remove() {
    BaseHouse* house = currentGear.Get();
    if (!house)
        return;
    house->Object().SetParent(nullptr, true);
    claimedBy_ = house;
    SetCurrentGear(nullptr);
}

void BirthPlace::CreatGrea(int lv) {
    if (!GameContral::Inst)
        return;
    GameObject* created = GameContral::Inst->CreatGrea(lv, Object().Position());
    BaseHouse* house = created ? created->GetComponent<BaseHouse>() : nullptr;
    if (!house)
        return;
    // The house starts at a tenth of its size and grows to full scale in a quarter of a second.
    created->SetLocalScale(glm::vec3(0.1f));
    GetScene().GetTweens().Scale(*created, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    PutDown(*house);
}

// A carried house is still recorded at its slot, so a save during a drag keeps it. Once committed
// to a block it no longer counts here, which avoids recording it twice.
int BirthPlace::SavedLevel() const {
    if (const BaseHouse* house = currentGear.Get())
        return house->LV;
    if (const BaseHouse* house = Claimant())
        return house->LV;
    return 0;
}
