#pragma once

#include "platform/time/WallClock.h"

namespace engine {

// A calendar clock that reads what it was set to, for tests: it moves only when told.
class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(std::int64_t now = 0) : now_(now) {}

    std::int64_t NowSeconds() const override { return now_; }
    void Set(std::int64_t now) { now_ = now; }
    void Advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};

} // namespace engine
