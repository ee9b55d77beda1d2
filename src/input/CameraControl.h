#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Gesture.h"
#include "platform/input/TouchCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

class BaseHouse;

// Turns the player's touches into game actions, on the main camera's object.
//
// A touch that starts on a house waiting on a spawn slot picks it up: the house follows the
// finger 3 units above the drag plane until the finger lifts, and the touch camera stays off
// meanwhile (also for a touch on the trash target). A tap on a block is the block's; a tap
// anywhere else starts the tap boost, which keeps every income timer fast until 0.1 s after the
// last such tap. Presses that go down on the interface or an ad never get here: the gesture
// service reports none of them.
class CameraControl : public engine::Component {
public:
    static CameraControl* Inst;

    static constexpr float PickDistance = 100.0f;
    static constexpr float DragHeight = 3.0f;
    static constexpr float BuffSeconds = 0.1f;

    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::GameObject> m_Tra; // the camera's own object
    engine::Ref<engine::TouchCamera> mobileTouch;
    engine::Ref<engine::GameObject> Trash;
    bool IsSelect = false;
    // The touch camera may move: false from a touch start that grabbed a house or the trash
    // target until the pointer is released.
    bool CanMove = true;
    engine::Ref<BaseHouse> TargetGear;
    // While set, every block's income timer runs eight times faster.
    bool HasBuff = false;
    engine::RoutineHandle Enumerator;
    glm::vec3 oldPos{0.0f}; // the last point where the pointer ray met the drag plane
    engine::Ref<engine::GameObject> RaycastTra;

    static void Describe(engine::FieldList<CameraControl>& fields);

    void Init();
    void On_TouchStart(const engine::Gesture& gesture);
    // Simple and double taps alike.
    void On_SimpleTap(const engine::Gesture& gesture);
    // The nearest object on the layers of mask under the pointer, or null.
    engine::GameObject* GetRaycastHit(int layer);
    void LockGear(BaseHouse& gear);
    void MoveGear();
    void ReleaseGear();
    // The point under the finger on the drag plane, lifted to height h along the view ray; the
    // last such point while the ray has none (the camera level with the plane).
    glm::vec3 GetWorldPos(float h);
    // "Trash_Yes" shows exactly when state is true, "Trash_No" otherwise.
    void ChangeTrashState(bool state);

protected:
    void Awake() override;
    void Start() override { Init(); }
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    // The last finite answer of GetWorldPos (from a pick-up, where the house was).
    glm::vec3 lastWorldPos_{0.0f};
    // Gestures pick where they happened, which a press in the same frame may have moved on from.
    engine::GameObject* GetRaycastHit(int layer, glm::vec2 screen);
    // The nearest house waiting on a slot under the screen point, or null.
    BaseHouse* WaitingHouseAt(glm::vec2 screen);
    void SwitchTouchCamera(bool on);
    engine::Routine Accelerate();
};
