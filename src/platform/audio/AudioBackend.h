#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// A sound as the service hands it to a backend: a stable number, and the recipe the backend
// renders (once, when it first needs the samples).
struct Sound {
    int Id = 0;
    std::string Name;
    SoundRecipe Recipe;
};

// Where sounds are mixed and heard. Called on the main thread by AudioService only, which has
// already applied muting, rate limits and focus; a backend that cannot play stays silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void PlayEffect(const Sound& sound, float volume, float pitch) = 0;
    // Loops the track from its start at the given gain, replacing any track playing.
    virtual void StartMusic(const Sound& sound, float gain) = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual void StopMusic() = 0;
    // Everything that plays holds (true) or goes on where it held (false).
    virtual void SetPaused(bool paused) = 0;
    // Once a frame, with the real seconds since the last.
    virtual void Advance(float /*realSeconds*/) {}
};

} // namespace engine
