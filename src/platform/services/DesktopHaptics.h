#pragma once

#include "platform/services/HapticsService.h"

namespace engine {

// A desktop has no vibration motor: every request is accepted and dropped.
class DesktopHaptics : public HapticsService {
protected:
    void Play(int milliseconds, int amplitude) override;
};

} // namespace engine
