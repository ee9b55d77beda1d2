#pragma once

#include <string_view>

#include "platform/content/FieldListFwd.h"
#include "platform/content/ObjectPool.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// The facade over the pool of often-shown effects. It sits on the object that carries the
// object pool; its state is static so that any code reaches the pool without a reference.
class VFX : public engine::Component {
public:
    static engine::Ref<engine::ObjectPool> pool; // the pool on the VFX object
    static engine::Ref<engine::GameObject> Tra;  // the VFX object; returned effects go under it
    static bool IsDestroy;                       // the VFX object is gone: nothing spawns

    // A live instance of the pooled effect named Name, or null when none can be had; the
    // caller places it.
    static engine::GameObject* GetResources(std::string_view Name);
    // Gives a spawned effect back to the pool, under the VFX object.
    static void RemoveResources(engine::GameObject& tra);

protected:
    void Awake() override;
    void OnDestroy() override;
};
