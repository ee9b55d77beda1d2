#include "input/CameraControl.h"

#include <cmath>
#include <cstdint>

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "core/Const.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/input/GestureService.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routines.h"
#include "tutorial/TutorialManager.h"
#include "ui/WorldCanvas.h"

CameraControl* CameraControl::Inst = nullptr;

void CameraControl::Describe(engine::FieldList<CameraControl>& fields) {
    fields.Binds("Trash/Trash_No");
    fields.Binds("Trash/Trash_Yes");
}

void CameraControl::Awake() {
    Inst = this;
    Cam = Object().GetComponent<engine::Camera>();
    m_Tra = Object();
    mobileTouch = Object().GetComponent<engine::TouchCamera>();
    Trash = Object().Find("Trash");
    HasBuff = false;
}

void CameraControl::OnDestroy() {
    // The routine writes HasBuff after its wait, so it must not outlive this component.
    Enumerator.Cancel();
    if (Inst == this)
        Inst = nullptr;
}

void CameraControl::Init() {
    IsSelect = false;
    CanMove = true;
    engine::GestureService& gestures = GetScene().GetGestures();
    const auto tap = [this](const engine::Gesture& gesture) { On_SimpleTap(gesture); };
    gestures.Add(engine::GestureKind::SimpleTap, *this, tap);
    // Double taps share the handler, so a quick second tap still counts as a tap.
    gestures.Add(engine::GestureKind::DoubleTap, *this, tap);
    gestures.Add(engine::GestureKind::TouchStart, *this,
                 [this](const engine::Gesture& gesture) { On_TouchStart(gesture); });
    ChangeTrashState(false);
}

// --- touches

void CameraControl::On_TouchStart(const engine::Gesture& gesture) {
    // The finger lifted and went down again within one frame: the lift ends the old drag before
    // the new touch may pick up a house, so no house is left hanging in the air.
    if (IsSelect)
        ReleaseGear();
    if (WorldCanvas::Inst)
        WorldCanvas::Inst->HideCross();
    if (BaseHouse* house = WaitingHouseAt(gesture.Position)) {
        LockGear(*house);
        SwitchTouchCamera(false);
        CanMove = false;
    }
    if (GetRaycastHit(Const::Trash, gesture.Position)) {
        SwitchTouchCamera(false);
        CanMove = false;
    }
}

void CameraControl::On_SimpleTap(const engine::Gesture& gesture) {
    if (WorldCanvas::Inst)
        WorldCanvas::Inst->HideCross();
    // Anything but a block, including an object on that layer without a BaseBlock, falls through
    // to the acceleration.
    if (engine::GameObject* hit = GetRaycastHit(Const::Block, gesture.Position))
        if (BaseBlock* block = hit->GetComponent<BaseBlock>()) {
            block->ClickCB();
            return;
        }
    EvtDispatcher::Trigger(Events::OnAccelerate, {});
    if (GameContral::Inst)
        GameContral::Inst->ShowAccelerateEffect();
    // The buff lasts BuffSeconds from the latest tap. With taps one second apart, an uncancelled
    // first routine would clear HasBuff a second early.
    Enumerator.Cancel();
    Enumerator = GetScene().GetRoutines().Start(*this, Accelerate());
}

engine::Routine CameraControl::Accelerate() {
    HasBuff = true;
    co_await engine::WaitSeconds{BuffSeconds};
    HasBuff = false;
}

// --- picks

engine::GameObject* CameraControl::GetRaycastHit(int layer) {
    return GetRaycastHit(layer, GetScene().GetInput().PointerPosition());
}

engine::GameObject* CameraControl::GetRaycastHit(int layer, glm::vec2 screen) {
    // Cleared first, so a miss returns null and not the object of an earlier pick.
    RaycastTra.Reset();
    if (!Cam)
        return nullptr;
    engine::RaycastHit hit;
    if (GetScene().GetPhysics().Raycast(Cam->ScreenPointToRay(screen), PickDistance,
                                        static_cast<std::uint32_t>(layer), hit))
        RaycastTra = hit.Object;
    return RaycastTra.Get();
}

// Houses standing on blocks are never picked up, so the pick looks past them: a tall house of
// the island nearer the camera may stand in front of the deck.
BaseHouse* CameraControl::WaitingHouseAt(glm::vec2 screen) {
    RaycastTra.Reset();
    if (!Cam)
        return nullptr;
    engine::Ray ray = Cam->ScreenPointToRay(screen);
    float left = PickDistance;
    engine::RaycastHit hit;
    // A ray that starts inside a collider does not hit it: the next cast starts just inside the
    // house it passed.
    constexpr float kPast = 1e-3f;
    while (
        GetScene().GetPhysics().Raycast(ray, left, static_cast<std::uint32_t>(Const::House), hit)) {
        RaycastTra = hit.Object;
        BaseHouse* house = hit.Object->GetComponentInParent<BaseHouse>();
        if (house && !house->CurrentBlock)
            return house;
        ray.Origin = hit.Point + ray.Direction * kPast;
        left -= hit.Distance + kPast;
    }
    return nullptr;
}

// --- dragging

void CameraControl::Update(float /*deltaTime*/) {
    const engine::Input& input = GetScene().GetInput();
    // Released and held again: the lift belonged to the press before, handled at the touch start.
    const bool released = input.PointerReleasedThisFrame() && !input.PointerHeld();
    if (IsSelect) {
        if (input.PointerHeld())
            MoveGear();
        if (released)
            ReleaseGear();
    }
    // If a tutorial is showing at the lift, the camera stays frozen until a later lift without
    // one.
    if (!CanMove && released && !TutorialManager::hasShow) {
        SwitchTouchCamera(true);
        if (mobileTouch)
            mobileTouch->Setup();
        CanMove = true;
    }
}

void CameraControl::LockGear(BaseHouse& gear) {
    TargetGear = gear;
    IsSelect = true;
    gear.Lock();
    GetScene().GetAudio().Play(Sounds::PickedUp);
    lastWorldPos_ = gear.Object().Position();
}

void CameraControl::MoveGear() {
    if (BaseHouse* gear = TargetGear.Get())
        gear->Move(GetWorldPos(DragHeight));
}

void CameraControl::ReleaseGear() {
    IsSelect = false;
    if (BaseHouse* gear = TargetGear.Get())
        gear->Release();
    TargetGear.Reset();
}

glm::vec3 CameraControl::GetWorldPos(float h) {
    if (!Cam)
        return oldPos;
    const engine::Ray ray = Cam->ScreenPointToRay(GetScene().GetInput().PointerPosition());
    engine::RaycastHit hit;
    if (!GetScene().GetPhysics().Raycast(ray, PickDistance,
                                         static_cast<std::uint32_t>(Const::CamPlane), hit))
        return oldPos;
    const glm::vec3 p = hit.Point;
    oldPos = p;
    // A camera level with the plane, or looking along it, has no point at height h on its ray:
    // the house stays where it last was rather than taking an infinity or a NaN.
    glm::vec3 lifted = lastWorldPos_;
    if (Cam->Orthographic) {
        const glm::vec3 forward = m_Tra->Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
        // Slides along the view direction until h higher: p (4, 0, 8), forward (0, -0.8, -0.6) and
        // h 2 give (4, 2, 9.5).
        if (forward.y != 0.0f)
            lifted = p + forward * h / forward.y;
    } else if (const glm::vec3 c = m_Tra->Position(); c.y != 0.0f) {
        // Moves from the camera towards p, stopping at height h for a plane at height 0: c (0, 10,
        // 0), p (4, 0, 8) and h 2 scale by 0.8 to (3.2, 2, 6.4).
        lifted = c + (p - c) * (c.y - h) / c.y;
    }
    // A divisor that is tiny but not zero can still overflow, so the result is checked as well.
    if (std::isfinite(lifted.x) && std::isfinite(lifted.y) && std::isfinite(lifted.z))
        lastWorldPos_ = lifted;
    return lastWorldPos_;
}

// --- the touch camera and the trash target

void CameraControl::SwitchTouchCamera(bool on) {
    if (mobileTouch)
        mobileTouch->SetEnabled(on);
}

void CameraControl::ChangeTrashState(bool state) {
    if (!Trash)
        return;
    // The two children take opposite states, so one replaces the other.
    if (engine::GameObject* yes = Trash->Find("Trash_Yes"))
        yes->SetActive(state);
    if (engine::GameObject* no = Trash->Find("Trash_No"))
        no->SetActive(!state);
}
