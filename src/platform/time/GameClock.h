#pragma once

namespace engine {

// Game time (scaled, pausable) and real time, advanced once per frame step.
class GameClock {
public:
    float TimeScale = 1.0f;
    bool Paused = false;

    float DeltaTime() const { return deltaTime_; }
    double Time() const { return time_; }
    float RealDeltaTime() const { return realDeltaTime_; }
    double RealTime() const { return realTime_; }
    long long FrameCount() const { return frameCount_; }

    void Advance(float realDeltaSeconds);

private:
    float deltaTime_ = 0.0f;
    double time_ = 0.0;
    float realDeltaTime_ = 0.0f;
    double realTime_ = 0.0;
    long long frameCount_ = 0;
};

} // namespace engine
