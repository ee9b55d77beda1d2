#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BaseHouse;

// One spawn slot: holds at most one bought house until the player drags it away.
//
// A house picked up from a slot keeps a claim on it while it is carried: the slot counts as
// full, so a purchase during the drag goes to another slot and the house always finds its own
// slot free when it flies back. The claim lapses once the house is committed to a block or
// gone. Every change of a slot, seat or claim, redraws the number button.
class BirthPlace : public engine::Component {
public:
    BaseHouse* CurrentGear() const { return currentGear.Get(); }
    void SetCurrentGear(BaseHouse* house);

    // Seated or claimed by a carried house.
    bool IsFull() const;
    // Free for this house: empty and unclaimed, or claimed by the house itself.
    bool IsFreeFor(const BaseHouse& house) const;
    // Seats the house unless the slot is taken; true when it is seated here.
    bool PutDown(BaseHouse& house);
    // A new house of level lv grows in on the slot.
    void CreatGrea(int lv);
    // The slot a carried house was lifted from and still claims, if any.
    static BirthPlace* ClaimedBy(const BaseHouse& house);
    // The house no longer claims any slot (it is bound for a block, or gone); the number
    // button is told, since a slot may be free now.
    static void DropClaimsOf(const BaseHouse& house);
    // The house is being destroyed: no slot holds or keeps it any more.
    static void ForgetHouse(const BaseHouse& house);
    // The level a save records: the seated house, else the house that claims the slot; 0 for
    // none.
    int SavedLevel() const;

private:
    void Remove();
    BaseHouse* Claimant() const;
    static void RefreshNumberButton();

    engine::Ref<BaseHouse> currentGear;
    engine::Ref<BaseHouse> claimedBy_;
};
