#pragma once

#include <string>
#include <vector>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class BaseBlock;

// An island: a group of blocks that opens as a whole, counts its unlocked blocks and keeps the
// levels of the houses standing on them in the save store under its Name.
class BlockArea : public engine::Component {
public:
    std::string Name;
    int UnlockIndex = 0;
    std::vector<engine::Ref<BaseBlock>> BaseBlocks;
    engine::Ref<engine::GameObject> LockTra;
    engine::Ref<engine::GameObject> BaseBlocksTra;
    int UnlockNum = 0;

    static void Describe(engine::FieldList<BlockArea>& fields);

    void Init(bool isInit);
    void Save();
    // The list Save writes: one house level per block, 0 for none.
    std::vector<int> HouseLevels() const;
    bool IsAllBlockUnlock() const;
    void AddUnlockNum();
    float UnlockProgress() const;
    void Unlock();
    void RefreshLockUI();

protected:
    void Awake() override;

private:
    // The stored list, fitted to the blocks: missing entries empty, extra ones ignored, levels
    // outside 0..6 empty with an error line.
    std::vector<int> LoadLevels();
    void DropHousesOffOpenPlots(std::vector<int>& levels) const;
    void RestoreBlock(BaseBlock& block, int level);
};
