#include "board/IncomeTimers.h"

#include <cstddef>
#include <memory>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "input/CameraControl.h"

namespace {

constexpr std::size_t kChunkSlots = 1024;

struct SlotTable {
    std::vector<std::unique_ptr<IncomeTimers::Slot[]>> Chunks;
    std::size_t UsedInLast = kChunkSlots;
    std::vector<IncomeTimers::Slot*> Returned;
};

// Never destroyed: a block held by a static may end after main returns. Game thread only, like
// the scene.
SlotTable& TheSlotTable() {
    static SlotTable* const table = new SlotTable();
    return *table;
}

float Boost() {
    return CameraControl::Inst && CameraControl::Inst->HasBuff ? 8.0f : 1.0f;
}

void Run(IncomeTimers::Slot& timer, BaseBlock& block, float step) {
    timer.TimeValue += step;
    if (timer.TimeValue > timer.RewardTime) {
        timer.TimeValue = 0.0f; // the excess is dropped: one payment per frame at most
        block.GetReward();
    }
}

} // namespace

IncomeTimers::Slot& IncomeTimers::TakeSlot() {
    SlotTable& table = TheSlotTable();
    if (!table.Returned.empty()) {
        Slot* const slot = table.Returned.back();
        table.Returned.pop_back();
        *slot = Slot();
        return *slot;
    }
    // Handed out in order: blocks made one after another have their timers side by side.
    if (table.UsedInLast == kChunkSlots) {
        table.Chunks.push_back(std::make_unique<Slot[]>(kChunkSlots));
        table.UsedInLast = 0;
    }
    return table.Chunks.back()[table.UsedInLast++];
}

void IncomeTimers::ReturnSlot(Slot& slot) {
    TheSlotTable().Returned.push_back(&slot);
}

IncomeTimers::~IncomeTimers() {
    // Copied: each removal changes the list.
    const std::vector<BaseBlock*> listed = running_.Items();
    for (BaseBlock* block : listed) {
        block->timer_.On = false;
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
    if (block.timer_.On)
        running_.Add(block);
    else
        running_.Remove(block);
    entriesStale_ = true;
}

void IncomeTimers::Advance(float deltaTime) {
    if (entriesStale_) {
        const std::vector<BaseBlock*>& blocks = running_.Items();
        entries_.clear();
        entries_.reserve(blocks.size());
        for (BaseBlock* block : blocks)
            entries_.push_back({&block->timer_, block});
        entriesStale_ = false;
    } else {
        // Alive: a block is freed only after it stopped its timer, which marks the list stale.
        for (const BaseBlock* block : dueNext_)
            block->PrefetchReward();
    }
    dueNext_.clear();
    advancing_ = true;
    const float step = deltaTime * Boost();
    for (const Entry& entry : entries_) {
        Slot& timer = *entry.Timer;
        if (!timer.On)
            continue;
        Run(timer, *entry.Block, step);
        if (timer.TimeValue + step > timer.RewardTime) // due next frame, if it is as long
            dueNext_.push_back(entry.Block);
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
    Run(block.timer_, block, deltaTime * Boost());
}
