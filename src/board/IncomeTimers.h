#pragma once

#include <vector>

#include "platform/scene/ActiveList.h"

class BaseBlock;

// The income timers of a scene's blocks, run by the game controller in one pass a frame instead
// of one update call per block.
//
// Every block's timer fields live in one table of small slots (TakeSlot), not in the block: the
// pass reads and writes a few bytes a timer side by side, and touches a block only when it pays.
// A timer runs while its block has started, is active and enabled, and holds a house; the block
// reports each change (BaseBlock::RefreshTimer). The running timers keep the blocks' creation
// order, so payments come in the order the blocks' own updates made them. The pass runs in the
// game controller's update, which comes before the blocks it holds: what their updates saw then
// (frame time, the tap boost, houses, rates), the pass sees.
class IncomeTimers {
public:
    // One block's timer.
    struct Slot {
        float TimeValue = 0.0f;
        float RewardTime = 0.0f;
        bool On = false; // listed with the pass of its scene's controller
    };

    IncomeTimers() = default;
    IncomeTimers(const IncomeTimers&) = delete;
    IncomeTimers& operator=(const IncomeTimers&) = delete;
    // Blocks still listed stop their timers: they no longer have anyone to run them.
    ~IncomeTimers();

    // A slot of the table, zeroed; slots never move, so a block binds to its own for life.
    static Slot& TakeSlot();
    static void ReturnSlot(Slot& slot);

    // The block's timer started or stopped (its slot's On changed). A change made during a pass
    // (by a payment's listeners) reaches the list once the pass is over; a block stopped that
    // way is passed over at once.
    void Changed(BaseBlock& block);

    // One frame of every running timer, in creation order.
    void Advance(float deltaTime);

    // One frame of one block's timer: at most one payment, the excess dropped.
    static void Tick(BaseBlock& block, float deltaTime);

    // The blocks whose timer runs (for tests and tools).
    const std::vector<BaseBlock*>& Running() const;

private:
    struct Entry {
        Slot* Timer;
        BaseBlock* Block;
    };

    void Apply(BaseBlock& block);

    engine::ActiveList<BaseBlock> running_;
    // running_ as the pass reads it, rebuilt after a change to the list.
    std::vector<Entry> entries_;
    bool entriesStale_ = false;
    std::vector<BaseBlock*> changedInPass_;
    // The blocks likely to pay in the next pass. Payments read their blocks, houses and house
    // objects, which lie apart on the heap, and hundreds of timers apart in the pass: fetched
    // together before it, their misses overlap instead of queueing one payment behind the next.
    std::vector<const BaseBlock*> dueNext_;
    bool advancing_ = false;
};
