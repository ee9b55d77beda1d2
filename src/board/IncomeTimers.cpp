#include "board/IncomeTimers.h"

#include "board/BaseBlock.h"
#include "input/CameraControl.h"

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
}

void IncomeTimers::Advance(float deltaTime) {
    advancing_ = true;
    const std::vector<BaseBlock*>& blocks = running_.Items();
    const std::size_t count = blocks.size();
    // The blocks live apart on the heap: fetch their timers early.
    constexpr std::size_t kAhead = 32;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(&blocks[i + kAhead]->TimeValue, 1);
        BaseBlock& block = *blocks[i];
        if (block.timerOn_)
            Tick(block, deltaTime);
    }
    advancing_ = false;
    if (changedInPass_.empty())
        return;
    const std::vector<BaseBlock*> changed = std::move(changedInPass_);
    changedInPass_.clear();
    for (BaseBlock* block : changed)
        Apply(*block);
}

void IncomeTimers::Tick(BaseBlock& block, float deltaTime) {
    const bool boosted = CameraControl::Inst && CameraControl::Inst->HasBuff;
    block.TimeValue += deltaTime * (boosted ? 8.0f : 1.0f);
    if (block.TimeValue > block.RewardTime) {
        block.TimeValue = 0.0f; // the excess is dropped: one payment per frame at most
        block.GetReward();
    }
}
