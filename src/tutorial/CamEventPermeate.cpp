/*
 * Holds a world step's target and callback, and flies the object it sits on through a one-second
 * tween.
 */
#include "tutorial/CamEventPermeate.h"

#include <utility>

#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "tutorial/OnClickGameObject.h"

void CamEventPermeate::SetTarget(engine::GameObject* t, engine::Action action) {
    target = t;
    ClickCB = std::move(action);
}

void CamEventPermeate::MoveTo(glm::vec3 pos, engine::Action action) {
    // Captures the action and not this component, so the callback does not depend on it.
    GetScene().GetTweens().Move(Object(), pos, 1.0f).OnComplete([action = std::move(action)] {
        if (action)
            action();
    });
}

void CamEventPermeate::OnPickItem(const engine::RaycastHit& hitInfo) const {
    OnClickGameObject::LogDistance(hitInfo);
}
