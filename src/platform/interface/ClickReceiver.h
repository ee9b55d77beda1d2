#pragma once

#include "platform/interface/PointerEvent.h"

namespace engine {

// A component that takes presses of its element: down and up on it (or on a catching child
// that has no receiver of its own). Mixed into a Component.
class ClickReceiver {
public:
    virtual ~ClickReceiver() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

} // namespace engine
