#pragma once

#include <string>
#include <vector>

#include "board/BaseBlock.h"
#include "board/BuffType.h"
#include "platform/content/FieldListFwd.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

// A landmark plot: bought like any block but never takes a house. Once unlocked it raises the
// income or the speed of every ordinary block inside its range (the shapes under its child
// "BuffRange") and marks each of them.
//
// The range shapes are only read, for their centre, radius and size: they stay switched off,
// so no pick, drop check or neighbour search ever finds them.
class BuffBlock : public BaseBlock {
public:
    std::vector<engine::Ref<BaseBlock>> BuffSideBlock;
    BuffType buffType = BuffType::IncomeBuff;
    float BuffValue = 0;
    std::string Name;

    BuffBlock() { m_Type = BlockType::Buff; }

    static void Describe(engine::FieldList<BuffBlock>& fields);

    // The neighbours, then the ordinary blocks inside the range, each once.
    void GetSideBlock() override;
    // A bought unlock opens the buff panel; every unlock, restored or bought, buffs and marks
    // the blocks in range (buffs are not saved).
    void UnlockCB(bool isInit) override;
    bool ChackCanPutDown(const BaseHouse& house) const override;

protected:
    void Awake() override;

private:
    void SwitchOffRange() const;
    void CollectInRange(std::vector<engine::Collider*>& candidates) const;
};
