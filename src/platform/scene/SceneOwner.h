#pragma once

#include <memory>

namespace engine {

class Component;
class GameObject;

// What a scene asks of the world that owns it: the whole frame step (which runs the services
// around the scene's own steps), focus news for the services, copies of objects (made by their
// stored fields, which the scene does not know), and which components a batch creates before the
// rest (colliders, so creation steps can query the batch's physics). The owner outlives its
// scene.
class SceneOwner {
public:
    virtual void RunFrame(float deltaSeconds) = 0;
    virtual void FocusChanged(bool hasFocus) = 0;
    virtual std::unique_ptr<GameObject> CopyObject(const GameObject& original) const = 0;
    virtual bool CreatedFirst(const Component& component) const = 0;

protected:
    ~SceneOwner() = default;
};

} // namespace engine
