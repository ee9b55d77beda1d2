/*
 * Forwards a collider's life-cycle events and shape changes to the physics that holds it; physics_
 * is null while it is unregistered.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

Collider::~Collider() {
    if (physics_)
        physics_->Remove(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    shaped_ = false;
    if (physics_)
        physics_->MarkDirty(*this);
}

// Must run before the first OnEnable, because Enable copies the order into the body.
void Collider::Awake() {
    creationOrder_ = GetScene().GetPhysics().NextCreationOrder();
}

void Collider::OnEnable() {
    GetScene().GetPhysics().Enable(*this);
}

void Collider::OnDisable() {
    if (physics_)
        physics_->Disable(*this);
}

void Collider::OnDestroy() {
    if (physics_)
        physics_->Remove(*this);
}

} // namespace engine
