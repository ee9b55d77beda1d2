#pragma once

#include "platform/audio/AudioBackend.h"

namespace engine {

// No device to play on: every request is accepted and nothing is heard.
class SilentAudio : public AudioBackend {
public:
    void PlayEffect(const Sound&, float, float) override {}
    void StartMusic(const Sound&, float) override {}
    void SetMusicGain(float) override {}
    void StopMusic() override {}
    void SetPaused(bool) override {}
};

} // namespace engine
