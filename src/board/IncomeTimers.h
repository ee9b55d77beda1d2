#pragma once

#include <vector>

#include "platform/scene/ActiveList.h"

class BaseBlock;

// The income timers of a scene's blocks, run by the game controller in one pass a frame instead
// of one update call per block.
//
// A timer (the block's TimeValue against its RewardTime) runs while its block has started, is
// active and enabled, and holds a house; the block reports each change (BaseBlock::RefreshTimer).
// The running timers keep the blocks' creation order, so payments come in the order the blocks'
// own updates made them. The pass runs in the game controller's update, which comes before the
// blocks it holds: what their updates saw then (frame time, the tap boost, houses, rates), the
// pass sees.
class IncomeTimers {
public:
    IncomeTimers() = default;
    IncomeTimers(const IncomeTimers&) = delete;
    IncomeTimers& operator=(const IncomeTimers&) = delete;
    // Blocks still listed stop their timers: they no longer have anyone to run them.
    ~IncomeTimers();

    // The block's timer started or stopped. A change made during a pass (by a payment's
    // listeners) reaches the list once the pass is over; a block stopped that way is passed over
    // at once.
    void Changed(BaseBlock& block);

    // One frame of every running timer, in creation order.
    void Advance(float deltaTime);

    // One frame of one block's timer: at most one payment, the excess dropped.
    static void Tick(BaseBlock& block, float deltaTime);

    // The blocks whose timer runs (for tests and tools).
    const std::vector<BaseBlock*>& Running() const;

private:
    void Apply(BaseBlock& block);

    engine::ActiveList<BaseBlock> running_;
    // running_ as the pass reads it, rebuilt after a change to the list: a payment's listeners
    // may change the list while the pass walks this copy.
    std::vector<BaseBlock*> passing_;
    bool passingStale_ = false;
    std::vector<BaseBlock*> changedInPass_;
    bool advancing_ = false;
};
