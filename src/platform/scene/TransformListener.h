#pragma once

namespace engine {

class GameObject;

// Told that an object's world transform or layer may have changed. Only watched objects are
// reported (GameObject::Watch: the components that care, colliders and meshes, watch their own
// object); every listener the scene holds hears of every watched object, and picks out its own
// components. A notice says "may have": the listener reads the object again when it needs to.
class TransformListener {
public:
    virtual void ObjectChanged(GameObject& object) = 0;

protected:
    ~TransformListener() = default;
};

} // namespace engine
