/*
 * Appends each request to a list, after Vibrate has clamped it.
 */
#include "platform/services/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Play(int milliseconds, int amplitude) {
    vibrations_.push_back({milliseconds, amplitude});
}

} // namespace engine
