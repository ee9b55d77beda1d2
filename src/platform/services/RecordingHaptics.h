#pragma once

#include <vector>

#include "platform/services/HapticsService.h"

namespace engine {

// The headless haptics: remembers every vibration so tests can check them.
class RecordingHaptics : public HapticsService {
public:
    struct Vibration {
        int Milliseconds = 0;
        int Amplitude = 0;
        bool operator==(const Vibration&) const = default;
    };

    const std::vector<Vibration>& Vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

protected:
    void Play(int milliseconds, int amplitude) override;

private:
    std::vector<Vibration> vibrations_;
};

} // namespace engine
