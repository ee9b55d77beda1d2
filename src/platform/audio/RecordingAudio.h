/*
 * Lets a caller ask afterwards which sounds were requested. Effects pile up in effects_, stamped
 * with time_, which Advance moves on, while the music, its gain and the pause state keep only
 * their latest values.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// The headless backend: keeps what was played and when, and plays nothing. Time is the
// service's, told once a frame.
class RecordingAudio : public AudioBackend {
public:
    struct Played {
        double Time = 0.0;
        std::string Name;
        float Volume = 1.0f;
        float Pitch = 1.0f;
    };

    const std::vector<Played>& Effects() const { return effects_; }
    std::vector<std::string> EffectNames() const;
    // Forgets the effects only: the clock runs on, so later entries do not start again from zero.
    void Clear() { effects_.clear(); }
    // Empty before the first track and after StopMusic.
    const std::string& Music() const { return music_; }
    float MusicGain() const { return musicGain_; }
    bool Paused() const { return paused_; }

    void PlayEffect(const Sound& sound, float volume, float pitch) override;
    void StartMusic(const Sound& sound, float gain) override;
    void SetMusicGain(float gain) override { musicGain_ = gain; }
    void StopMusic() override { music_.clear(); }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float realSeconds) override { time_ += realSeconds; }

private:
    std::vector<Played> effects_;
    std::string music_;
    float musicGain_ = 0.0f;
    bool paused_ = false;
    double time_ = 0.0;
};

} // namespace engine
