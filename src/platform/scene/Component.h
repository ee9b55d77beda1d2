#pragma once

#include <cstddef>
#include <new>

#include "platform/scene/ComponentSlabs.h"

#include "platform/scene/Ref.h"

namespace engine {

class GameObject;
class Scene;

// A behaviour attached to a scene object. The scene owns it; the engine calls its lifecycle
// steps: Awake (creation) -> OnEnable -> Start (once, before the first Update) -> Update every
// frame -> OnDisable / OnDestroy; plus the focus and quit notifications.
class Component : public Tracked {
public:
    ~Component() override = default;

    // Components of one size sit together (ComponentSlabs).
    static void* operator new(std::size_t size) { return ComponentSlabs::Take(size); }
    static void operator delete(void* cell, std::size_t size) { ComponentSlabs::Give(cell, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* cell, std::size_t, std::align_val_t align) {
        ::operator delete(cell, align);
    }

    GameObject& Object() { return *object_; }
    const GameObject& Object() const { return *object_; }
    // The live scene; only valid once the object has been added to one.
    Scene& GetScene() const;
    bool InScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Awakened() const { return awakened_; }
    bool Started() const { return started_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A kind that does not override Update leaves the scene's update list on its first call.
    virtual void Update(float /*deltaTime*/) { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    template <class T> friend class ActiveList;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool startQueued_ = false;
    bool updates_ = true; // cleared by the default Update
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::size_t updaterSlot_ = static_cast<std::size_t>(-1);
    std::size_t listIndex_ = static_cast<std::size_t>(-1); // place in its kind's ActiveList
};

} // namespace engine
