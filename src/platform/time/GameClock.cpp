/*
 * Neither time runs backwards: negative inputs count as zero. At TimeScale 0.5, 0.02 real seconds
 * add 0.01 game seconds.
 */
#include "platform/time/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::Advance(float realDeltaSeconds) {
    realDeltaTime_ = std::max(0.0f, realDeltaSeconds);
    realTime_ += realDeltaTime_;
    deltaTime_ = Paused ? 0.0f : realDeltaTime_ * std::max(0.0f, TimeScale);
    time_ += deltaTime_;
    ++frameCount_;
}

} // namespace engine
