/*
 * Carries a house from pick-up to its next seat. Lock ends any flight and frees the block or slot
 * it stood on, Move repeats the drop check under the pointer, and Release commits that check's
 * result and starts a flight. The flight onto a block ends in Land, while a flight home ends
 * seated on the claimed slot or in ReturnStep, which looks for a place. CurrentBlock, OldPos and
 * TargetPos carry the decision between these steps, so the drop check must commit them before a
 * flight reads them.
 */
#include "board/BaseHouse.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "board/BaseBlock.h"
#include "board/BirthPlace.h"
#include "core/Const.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "input/CameraControl.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"

using engine::GameObject;
using engine::Ref;

namespace {

// The field is emptied before the call, so a second run finds nothing and an action stored by the
// callback itself is not wiped afterwards.
void RunOnce(engine::Action& action) {
    if (!action)
        return;
    engine::Action run = std::move(action);
    action = nullptr;
    run();
}

} // namespace

void BaseHouse::Describe(engine::FieldList<BaseHouse>& fields) {
    fields.AddCopiedAtCreation("ShowTra", &BaseHouse::ShowTra); // copied in Awake
    fields.Add("LV", &BaseHouse::LV);
    fields.Add("Radius", &BaseHouse::Radius);
}

void BaseHouse::Awake() {
    if (GameObject* trigger = Object().Find("Trigger"))
        m_Trigger = trigger->GetComponent<engine::BoxCollider>();
    m_Model = Object().ChildCount() > 0 ? Object().GetChild(0) : nullptr;
    if (ShowTra) {
        GameObject& preview = GetScene().Instantiate(*ShowTra);
        preview.SetActive(false);
        preview_ = preview;
    }
}

void BaseHouse::OnDestroy() {
    if (BaseBlock* block = CurrentBlock.Get())
        block->LevelChanged();
    BirthPlace::ForgetHouse(*this);
    // CurrentBlock is set at release, but the house is seated only on landing. The block's own
    // currentHouse therefore decides whether its timer has to stop; a house destroyed in flight
    // leaves another occupant alone.
    if (BaseBlock* block = CurrentBlock.Get(); block && block->currentHouse.Get() == this)
        block->HouseDestroyed(*this);
    // The preview lives at the scene root, so it has to go by hand.
    if (GameObject* preview = preview_.Get())
        GetScene().Destroy(*preview);
}

// Both lists are cleared and filled together, so index i names the same renderer in each and a
// repeated call adds no duplicates. Disabled renderers are left out, and SetMat never touches
// them.
void BaseHouse::Init() {
    MeshRenderers.clear();
    InitMaterials.clear();
    const GameObject* model = m_Model.Get();
    if (!model)
        return;
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->Enabled())
            continue;
        MeshRenderers.emplace_back(renderer);
        InitMaterials.push_back(renderer->Color);
    }
}

void BaseHouse::SetMat(bool isInit) {
    if (!isInit)
        return;
    for (std::size_t i = 0; i < MeshRenderers.size(); ++i)
        if (engine::MeshRenderer* renderer = MeshRenderers[i].Get())
            renderer->Color = InitMaterials[i];
}

void BaseHouse::SetIsActive(bool active) {
    isActive = active;
    SetMat(active);
}

// The flight goes first, so its completion cannot seat a house the finger already holds. For a
// house on a slot, LockCB is the action PutDown stored, which turns the seat into a claim. OldPos
// is the fallback target for a release that finds no block.
void BaseHouse::Lock() {
    flight_.Kill();
    if (BaseBlock* block = CurrentBlock.Get())
        block->Remove();
    OldPos = Object().Position();
    RunOnce(LockCB);
    isActive = false;
    SetMat(false);
}

void BaseHouse::Move(glm::vec3 pos) {
    Object().SetPosition(pos);
    ChackShowState(false);
}

BaseBlock* BaseHouse::BlockUnderPointer() const {
    engine::Scene& scene = GetScene();
    const engine::Camera* camera = CameraControl::Inst && CameraControl::Inst->Cam
                                       ? CameraControl::Inst->Cam.Get()
                                       : engine::Camera::FindMain(scene);
    if (!camera)
        return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(scene.GetInput().PointerPosition());
    // Only objects on the Const::Block mask within 100 units of the camera ray count; a hit
    // without a BaseBlock gives null, the same as no hit.
    engine::RaycastHit hit;
    if (!scene.GetPhysics().Raycast(ray, 100.0f, static_cast<std::uint32_t>(Const::Block), hit))
        return nullptr;
    return hit.Object ? hit.Object->GetComponent<BaseBlock>() : nullptr;
}

// Move calls this with false on each step, which only updates the preview and the trash state;
// Release calls it once with true. A committed miss sets TargetPos back to OldPos and leaves
// CurrentBlock as it was.
int BaseHouse::ChackShowState(bool isSetPos) {
    BaseBlock* block = BlockUnderPointer();
    if (CameraControl::Inst)
        CameraControl::Inst->ChangeTrashState(false);
    if (block && block->ChackCanPutDown(*this)) {
        const glm::vec3 at = block->Object().Position();
        SetShowState(OnTarget, at);
        if (isSetPos) {
            // CurrentBlock is set before the claims are dropped, so the house belongs to the block
            // from here on and its old slot is open to a purchase while it still flies.
            CurrentBlock = block;
            block->LevelChanged();
            TargetPos = at;
            BirthPlace::DropClaimsOf(*this);
        }
        return OnTarget;
    }
    SetShowState(NoTarget, OldPos);
    if (isSetPos)
        TargetPos = OldPos;
    return NoTarget;
}

void BaseHouse::SetShowState(int state, glm::vec3 pos) {
    GameObject* preview = preview_.Get();
    if (!preview)
        return;
    if (state == OnTarget) {
        preview->SetActive(true);
        preview->SetPosition(pos);
    } else {
        preview->SetActive(false);
    }
}

void BaseHouse::Release() {
    RunOnce(ReleaseCB);
    if (m_Trigger)
        m_Trigger->SetEnabled(false);
    const int state = ChackShowState(true);
    SetShowState(NoTarget, OldPos);
    if (m_Trigger)
        m_Trigger->SetEnabled(true);

    // The tween may finish after the house is gone, so its callbacks hold a Ref and test it
    // instead of capturing this.
    const Ref<BaseHouse> self(this);
    engine::Tweens& tweens = GetScene().GetTweens();
    if (state == OnTarget && CurrentBlock) {
        CurrentBlock->ExpectHouse(*this);
        flight_ = tweens.Move(Object(), TargetPos, Const::MoveTime).OnComplete([self] {
            if (self)
                self->Land();
        });
        return;
    }
    GetScene().GetAudio().Play(Sounds::FlownBack);
    // Home to the slot it was lifted from: seated at once and flown in the slot's own space.
    // The slots ride with the camera, so a pan during the flight must not leave it beside its
    // slot, in the air.
    if (BirthPlace* slot = BirthPlace::ClaimedBy(*this); slot && slot->PutDown(*this)) {
        // PutDown has made the house a child of the slot, so local zero is the slot's own position
        // wherever the slot has moved.
        flight_ = tweens.MoveLocal(Object(), glm::vec3(0.0f), Const::BackTime);
        return;
    }
    // Reached when no slot is claimed, for instance by a house lifted off a block; TargetPos is
    // then OldPos.
    flight_ = tweens.Move(Object(), TargetPos, Const::BackTime).OnComplete([self] {
        if (self)
            self->ReturnStep();
    });
}

// Add happens only here, at the end of the flight; until then the block knows the house only
// through ExpectHouse.
void BaseHouse::Land() {
    if (GameContral::Inst)
        GameContral::Inst->ShowEffect(Object().Position());
    if (BaseBlock* block = CurrentBlock.Get())
        block->Add(*this);
    BirthPlace::DropClaimsOf(*this);
}

// With no slot within Radius, a house that still has a block goes back onto it. Otherwise only the
// first slot hit is tried, and a refusal falls through to the search over all slots.
void BaseHouse::ReturnStep() {
    std::vector<engine::Collider*> hits;
    GetScene().GetPhysics().OverlapSphere(Object().Position(), Radius,
                                          static_cast<std::uint32_t>(Const::BirthPlace), hits);
    if (hits.empty() && CurrentBlock) {
        CurrentBlock->Add(*this);
        return;
    }
    if (!hits.empty())
        if (BirthPlace* slot = hits.front()->Object().GetComponent<BirthPlace>())
            if (slot->PutDown(*this))
                return;
    // Never lost: the nearest free slot takes it; with none free it stays where it is, still
    // free to be picked up.
    SeatOnNearestFreeSlot();
}

bool BaseHouse::SeatOnNearestFreeSlot() {
    if (!GameContral::Inst)
        return false;
    BirthPlace* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const glm::vec3 at = Object().Position();
    for (const Ref<BirthPlace>& ref : GameContral::Inst->birthPlaces) {
        BirthPlace* slot = ref.Get();
        if (!slot || !slot->IsFreeFor(*this))
            continue;
        const float distance = glm::distance(at, slot->Object().Position());
        // The strict comparison keeps the earlier slot on a tie: at distances 3, 1.5 and 1.5 the
        // second slot wins. Starting from infinity lets the first free slot qualify at any finite
        // distance.
        if (distance < best) {
            best = distance;
            nearest = slot;
        }
    }
    if (!nearest || !nearest->PutDown(*this))
        return false;
    flight_ = GetScene().GetTweens().MoveLocal(Object(), glm::vec3(0.0f), Const::BackTime);
    return true;
}
