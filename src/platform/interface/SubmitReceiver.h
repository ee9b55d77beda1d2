#pragma once

#include "platform/interface/PointerEvent.h"

namespace engine {

// A component that takes submit notifications delivered to its element. Mixed into a Component.
class SubmitReceiver {
public:
    virtual ~SubmitReceiver() = default;
    virtual void OnSubmit(const PointerEvent& event) = 0;
};

} // namespace engine
