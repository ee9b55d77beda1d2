#pragma once

#include <memory>

#include "platform/scene/GameObject.h"

namespace engine {

// Deep copies of object trees: objects, their placement and flags, and every component with
// its stored fields. References into the copied tree point at the copies.
class ObjectCopier {
public:
    // A detached copy; throws std::logic_error for a component of an unregistered kind.
    static std::unique_ptr<GameObject> Copy(const GameObject& original);
};

} // namespace engine
