/*
 * Advances the income timers of all listed blocks in one pass and pays those that are due. Blocks
 * report through Changed; Advance walks a copy of the list, and changes made meanwhile wait until
 * the walk ends.
 */
#include "board/IncomeTimers.h"

#include "board/BaseBlock.h"
#include "input/CameraControl.h"

namespace {

float Boost() {
    return CameraControl::Inst && CameraControl::Inst->HasBuff ? 8.0f : 1.0f;
}

void Run(BaseBlock& block, float step) {
    block.TimeValue += step;
    // With a RewardTime of 3, a timer at 2.95 and a step of 0.128 reaches 3.078, pays once and
    // restarts at 0, not at 0.078.
    if (block.TimeValue > block.RewardTime) {
        block.TimeValue = 0.0f; // the excess is dropped: one payment per frame at most
        block.GetReward();
    }
}

} // namespace

IncomeTimers::~IncomeTimers() {
    // Copied: each removal changes the list.
    const std::vector<BaseBlock*> listed = running_.Items();
    for (BaseBlock* block : listed) {
        block->timerOn_ = false;
        running_.Remove(*block);
    }
}

const std::vector<BaseBlock*>& IncomeTimers::Running() const {
    return running_.Items();
}

void IncomeTimers::Changed(BaseBlock& block) {
    if (advancing_)
        changedInPass_.push_back(&block);
    else
        Apply(block);
}

void IncomeTimers::Apply(BaseBlock& block) {
    if (block.timerOn_)
        running_.Add(block);
    else
        running_.Remove(block);
    // Without this flag the next Advance would go on walking the old copy.
    passingStale_ = true;
}

void IncomeTimers::Advance(float deltaTime) {
    if (passingStale_) {
        passing_ = running_.Items();
        passingStale_ = false;
    }
    advancing_ = true;
    const float step = deltaTime * Boost();
    for (BaseBlock* block : passing_)
        // Every listed timer was on as the pass began; only a payment's listeners stop one.
        if (changedInPass_.empty() || block->timerOn_)
            Run(*block, step);
    advancing_ = false;
    if (changedInPass_.empty())
        return;
    // Apply reads timerOn_ as it is now, so a block that stopped and restarted within the pass
    // ends up listed.
    const std::vector<BaseBlock*> changed = std::move(changedInPass_);
    changedInPass_.clear();
    for (BaseBlock* block : changed)
        Apply(*block);
}

void IncomeTimers::Tick(BaseBlock& block, float deltaTime) {
    Run(block, deltaTime * Boost());
}
