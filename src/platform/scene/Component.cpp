/*
 * Answers whether a component is live by asking its object, and passes changes of its enabled flag
 * on to the scene.
 */
#include "platform/scene/Component.h"

#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

Scene& Component::GetScene() const {
    assert(object_ && object_->GetScene());
    return *object_->GetScene();
}

bool Component::InScene() const {
    return object_ && object_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set before the scene is called, so IsActiveAndEnabled already gives the new answer during
    // that call.
    enabled_ = enabled;
    if (!InScene() || !object_->ActiveInHierarchy())
        return;
    if (enabled)
        GetScene().AwakeAndEnable(*this);
    else
        GetScene().DisableComponent(*this);
}

} // namespace engine
