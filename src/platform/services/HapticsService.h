#pragma once

namespace engine {

// Short vibrations of the device. Amplitudes run from 1 (faintest) to 255 (strongest); values
// outside are clamped, and a vibration of no time does nothing. While switched off (the
// player's choice) every request is dropped.
class HapticsService {
public:
    static constexpr int MinAmplitude = 1;
    static constexpr int MaxAmplitude = 255;

    virtual ~HapticsService() = default;

    void Vibrate(int milliseconds, int amplitude);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

protected:
    // Called with milliseconds > 0 and amplitude in range.
    virtual void Play(int milliseconds, int amplitude) = 0;

private:
    bool enabled_ = true;
};

} // namespace engine
