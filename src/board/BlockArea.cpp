/*
 * Runs one area of the map: it gathers the blocks, shows or locks them by the current area index,
 * and restores their houses from the level list stored under Name. An entry's position in that
 * list is the block's position in BaseBlocks, so loading and saving depend on the same block
 * order. UnlockNum is counted up during the restore and again by AddUnlockNum in play, and it
 * drives both the progress value and the step to the next island.
 */
#include "board/BlockArea.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "core/SaveKeys.h"
#include "platform/content/FieldList.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/Tweens.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"
#include "ui/WorldCanvas.h"

using engine::GameObject;
using engine::Ref;
using engine::SaveStore;

void BlockArea::Describe(engine::FieldList<BlockArea>& fields) {
    fields.Add("Name", &BlockArea::Name);
    fields.Add("UnlockIndex", &BlockArea::UnlockIndex);
}

void BlockArea::Awake() {
    LockTra = Object().Find("Lock");
    BaseBlocksTra = Object().Find("BaseBlocks");
    BaseBlocks.clear();
    if (BaseBlocksTra)
        for (BaseBlock* block : BaseBlocksTra->GetComponentsInChildren<BaseBlock>(false))
            BaseBlocks.emplace_back(block);
    // Every neighbour list exists before any block starts.
    for (const Ref<BaseBlock>& block : BaseBlocks)
        block->GetSideBlock();
}

// An area opens once CurrentAreaIndex reaches UnlockIndex: with UnlockIndex 2 it stays locked at 1
// and opens at 2. With isInit false the lock object stays visible, so that Unlock can slide it
// away.
void BlockArea::Init(bool isInit) {
    if (DataContral::CurrentAreaIndex < UnlockIndex) {
        if (BaseBlocksTra)
            BaseBlocksTra->SetActive(false);
        if (LockTra)
            LockTra->SetActive(true);
        return;
    }
    if (BaseBlocksTra)
        BaseBlocksTra->SetActive(true);
    if (isInit && LockTra)
        LockTra->SetActive(false);
    std::vector<int> levels = LoadLevels();
    DropHousesOffOpenPlots(levels);
    // Levels are indexed by block, so the list needs one entry per block, which is why LoadLevels
    // passes the block count to FitHouseLevels.
    for (std::size_t i = 0; i < BaseBlocks.size(); ++i)
        if (BaseBlock* block = BaseBlocks[i].Get())
            RestoreBlock(*block, levels[i]);
    // This is a separate pass so that every block has its state back before any of them looks at
    // its neighbours.
    for (const Ref<BaseBlock>& block : BaseBlocks)
        if (block)
            block->RevealMissedNeighbours();
}

// A house stands only on an open plot in play; a list that seats one elsewhere is damaged, and
// seating it would put a paying house on a plot for sale or merge houses no one can see.
void BlockArea::DropHousesOffOpenPlots(std::vector<int>& levels) const {
    std::string entries;
    int dropped = 0;
    for (std::size_t i = 0; i < BaseBlocks.size(); ++i) {
        const BaseBlock* block = BaseBlocks[i].Get();
        if (levels[i] == 0 || (block && block->StoredOpen()))
            continue;
        // The message names at most five entries while the count covers all: seven dropped houses
        // at 0 to 6 are listed as 0, 1, 2, 3, 4, ... with a total of 7.
        if (++dropped <= 5)
            entries += (entries.empty() ? "" : ", ") + std::to_string(i);
        levels[i] = 0;
    }
    if (dropped == 0)
        return;
    engine::Log::Error("Save store key \"" + Name + "\": " + std::to_string(dropped) +
                       (dropped == 1 ? " house stands" : " houses stand") +
                       " on plots that are not open (entries " + entries +
                       (dropped > 5 ? ", ..." : "") + "); dropped");
}

void BlockArea::RestoreBlock(BaseBlock& block, int level) {
    // Houses are seated before their block restores its state, through the same Add as play.
    if (level != 0 && GameContral::Inst)
        if (GameObject* created = GameContral::Inst->CreatGrea(level, block.Object().Position()))
            if (BaseHouse* house = created->GetComponent<BaseHouse>())
                block.Add(*house);
    block.Init();
    // Counted directly rather than through AddUnlockNum, so restoring a fully unlocked area does
    // not call ToNextIsland.
    if (block.State == BlockState::UnLock)
        UnlockNum += 1;
}

// An empty list is replaced by the blocks' present levels and read again: three blocks without
// houses store 0, 0, 0.
std::vector<int> BlockArea::LoadLevels() {
    std::vector<int> levels = SaveStore::LoadIntList(Name, {});
    if (levels.empty()) {
        Save();
        levels = SaveStore::LoadIntList(Name, {});
    }
    return SaveKeys::FitHouseLevels(Name, std::move(levels), BaseBlocks.size());
}

std::vector<int> BlockArea::HouseLevels() const {
    std::vector<int> levels;
    levels.reserve(BaseBlocks.size());
    // A block that is gone still writes a 0, since skipping it would shift every later level onto
    // the wrong block.
    for (const Ref<BaseBlock>& block : BaseBlocks)
        levels.push_back(block ? block->SavedLevel() : 0);
    return levels;
}

void BlockArea::Save() {
    SaveStore::SaveIntList(Name, HouseLevels());
}

bool BlockArea::IsAllBlockUnlock() const {
    return UnlockNum >= static_cast<int>(BaseBlocks.size());
}

// Call once for each newly unlocked block. In an area of nine, the ninth call moves on to the next
// island, and so would any call after it.
void BlockArea::AddUnlockNum() {
    UnlockNum += 1;
    if (UnlockNum >= static_cast<int>(BaseBlocks.size()) && GameContral::Inst)
        GameContral::Inst->ToNextIsland();
    if (UIRoot::Inst && UIRoot::Inst->mainPanel)
        UIRoot::Inst->mainPanel->RefreshProgressUI();
}

// An area without blocks counts as complete, which also avoids dividing by zero; otherwise 3 of 12
// gives 0.25, capped at 1.
float BlockArea::UnlockProgress() const {
    if (BaseBlocks.empty())
        return 1.0f;
    return std::min(1.0f, static_cast<float>(UnlockNum) / static_cast<float>(BaseBlocks.size()));
}

// The index has to rise before Init, which compares it with UnlockIndex and would otherwise lock
// the area again.
void BlockArea::Unlock() {
    DataContral::CurrentAreaIndex += 1;
    Init(false);
    if (!LockTra)
        return;
    // The callback holds its own Ref to the lock, so it needs nothing from the area when the slide
    // ends after 1.5 seconds.
    const Ref<GameObject> lock = LockTra;
    GetScene().GetTweens().MoveLocal(*LockTra, {-11.81f, 0.0f, 0.72f}, 1.5f).OnComplete([lock] {
        if (lock)
            lock->SetActive(false);
    });
}

void BlockArea::RefreshLockUI() {
    if (WorldCanvas::Inst)
        WorldCanvas::Inst->RefeshUnlockUI(false);
}
