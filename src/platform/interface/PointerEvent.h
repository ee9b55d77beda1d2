#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {

// What an interface notification knows about the pointer.
struct PointerEvent {
    glm::vec2 Position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 PressPosition{0.0f}; // where the pointer went down
    Ref<GameObject> Element;       // the topmost catching element under the pointer, if any
};

} // namespace engine
