/*
 * Gates each vibration request before the subclass's Play.
 */
#include "platform/services/HapticsService.h"

#include <algorithm>

namespace engine {

void HapticsService::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0 || !enabled_)
        return;
    // Amplitude 0 still plays, raised to 1; 300 becomes 255.
    Play(milliseconds, std::clamp(amplitude, MinAmplitude, MaxAmplitude));
}

} // namespace engine
