#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// Renders recipes into 16-bit mono samples. Every sound starts and ends at zero (no clicks), is
// levelled to a loudness (the loudest 50 ms window's RMS), and peaks at most at PeakDb. Music
// is a loop: notes that run past its end continue at its start, so it repeats without a seam.
class Synth {
public:
    static constexpr int SampleRate = 22050;
    static constexpr float PeakDb = -1.0f;
    static constexpr float EffectsLoudnessDb = -16.0f;
    static constexpr float MusicLoudnessDb = -27.0f;

    static std::vector<std::int16_t> Render(const SoundRecipe& recipe);

    // Loudest 50 ms window's RMS, and the peak, in dB below full scale.
    static float LoudnessDb(const std::vector<std::int16_t>& samples);
    static float PeakLevelDb(const std::vector<std::int16_t>& samples);
    // MIDI note of a chord's root and whether it is minor ("F#m": 66, true); false when unknown.
    static bool ParseChord(const std::string& name, int& root, bool& minor);
};

} // namespace engine
