/*
 * Finds the ordinary blocks in a landmark's range and, when the landmark unlocks, buffs and marks
 * them. GetSideBlock fills BuffSideBlock through CollectInRange, and UnlockCB later walks that
 * list, so the search has to run before the unlock or no block gets a buff. The shapes under
 * BuffRange serve as measurements for physics queries and are switched off before the search
 * starts.
 */
#include "board/BuffBlock.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "core/Const.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "support/PrefabContral.h"
#include "ui/BuffPanel.h"
#include "ui/UIRoot.h"

using engine::GameObject;
using engine::Ref;

void BuffBlock::Describe(engine::FieldList<BuffBlock>& fields) {
    fields.Inherit<BaseBlock>();
    fields.Enum("buffType", &BuffBlock::buffType,
                {{"IncomeBuff", BuffType::IncomeBuff}, {"SpeedBuff", BuffType::SpeedBuff}});
    fields.Add("BuffValue", &BuffBlock::BuffValue);
    fields.Add("Name", &BuffBlock::Name);
    fields.Binds("Unlock/Model");
    fields.Binds("BuffRange");
}

void BuffBlock::Awake() {
    BaseBlock::Awake();
    SwitchOffRange();
}

// The area may search neighbours before this block wakes, so both switch the shapes off.
void BuffBlock::SwitchOffRange() const {
    if (const GameObject* range = Object().Find("BuffRange"))
        for (engine::Collider* shape : range->GetComponentsInChildren<engine::Collider>(true))
            shape->SetEnabled(false);
}

void BuffBlock::GetSideBlock() {
    // The shapes go off before the base search, because one left on could be picked up as if it
    // belonged to a neighbour.
    SwitchOffRange();
    BaseBlock::GetSideBlock();

    // The block's own box is off during the range query, so it does not turn up among its own
    // hits. It comes back on only if it was on before, which leaves a box disabled elsewhere as it
    // was.
    auto* box = Object().GetComponent<engine::BoxCollider>();
    const bool wasEnabled = box && box->Enabled();
    if (wasEnabled)
        box->SetEnabled(false);
    std::vector<engine::Collider*> candidates;
    CollectInRange(candidates);
    if (wasEnabled)
        box->SetEnabled(true);

    BuffSideBlock.clear();
    for (engine::Collider* candidate : candidates) {
        BaseBlock* block = candidate->Object().GetComponent<BaseBlock>();
        if (!block || block->m_Type != BlockType::Nomal)
            continue;
        // The sphere and several boxes can all hit the same block. A second entry would make
        // UnlockCB call AddBuff on it twice.
        const bool known =
            std::any_of(BuffSideBlock.begin(), BuffSideBlock.end(),
                        [block](const Ref<BaseBlock>& b) { return b.Get() == block; });
        if (!known)
            BuffSideBlock.emplace_back(block);
    }
}

// Centres are offsets in this block's own space; radius and size are taken as set, unscaled.
void BuffBlock::CollectInRange(std::vector<engine::Collider*>& candidates) const {
    const GameObject* range = Object().Find("BuffRange");
    if (!range)
        return;
    engine::Physics& physics = GetScene().GetPhysics();
    const auto mask = static_cast<std::uint32_t>(Const::Block);
    std::vector<engine::Collider*> hits;
    // One sphere is read, whereas every box below counts. A range may have both, and their hits
    // add up, duplicates included; GetSideBlock sorts those out.
    if (const auto* sphere = range->GetComponentInChildren<engine::SphereCollider>(true)) {
        physics.OverlapSphere(Object().TransformPoint(sphere->Center()), sphere->Radius(), mask,
                              hits);
        candidates.insert(candidates.end(), hits.begin(), hits.end());
    }
    for (const auto* shape : range->GetComponentsInChildren<engine::BoxCollider>(true)) {
        // The query takes half extents: a box of size 4 by 2 by 4 is passed as 2 by 1 by 2. It is
        // turned with the block, so a rotation set on the shape itself has no effect.
        physics.OverlapBox(Object().TransformPoint(shape->Center()), shape->Size() * 0.5f,
                           Object().Rotation(), mask, hits);
        candidates.insert(candidates.end(), hits.begin(), hits.end());
    }
}

void BuffBlock::UnlockCB(bool isInit) {
    BaseBlock::UnlockCB(isInit);
    if (!isInit)
        GetScene().GetAudio().Play(Sounds::Landmark);
    if (!isInit && UIRoot::Inst) {
        // A panel the content lacks is reported; the buffs below must still be given.
        try {
            UIRoot::Inst->Add<BuffPanel>().Init(Name, buffType, BuffValue);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("BuffBlock: ") + error.what());
        }
    }
    for (const Ref<BaseBlock>& ref : BuffSideBlock) {
        BaseBlock* block = ref.Get();
        if (!block)
            continue;
        // The marker is optional: without PrefabContral, a marker or UnlockTra the block still
        // gets its buff, because AddBuff stands outside these conditions.
        if (PrefabContral::Inst)
            if (GameObject* marker =
                    PrefabContral::Inst->CreatBuffEffect(buffType, block->Object().Position()))
                if (block->UnlockTra)
                    marker->SetParent(block->UnlockTra.Get(), true);
        block->AddBuff(buffType, BuffValue);
    }
}

bool BuffBlock::ChackCanPutDown(const BaseHouse& /*house*/) const {
    return false;
}
