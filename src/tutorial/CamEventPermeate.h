#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Action.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// Put on the main camera while a tutorial step points at a world object or flies the camera.
// It keeps the step's target and callback but never acts on taps itself: world steps finish by
// their event.
class CamEventPermeate : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Action ClickCB;

    void SetTarget(engine::GameObject* t, engine::Action action);
    // Glides this object (the camera) to pos in one second, then calls action.
    void MoveTo(glm::vec3 pos, engine::Action action);
    // Logs "distance:" and the hit distance.
    void OnPickItem(const engine::RaycastHit& hitInfo) const;
};
