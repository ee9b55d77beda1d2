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

    // The same rendering a few tones at a time, so a minute of music is made over some frames
    // instead of holding one up. The samples are those Render gives.
    class Job {
    public:
        explicit Job(const SoundRecipe& recipe);
        // Renders tones until about sampleBudget samples were written; true once all are.
        bool Step(long sampleBudget);
        bool Done() const { return next_ >= tones_.size(); }
        // Levels the mix and hands it over; only once Done.
        std::vector<std::int16_t> Finish();

    private:
        bool music_;
        float gainDb_;
        std::vector<ToneRecipe> tones_;
        std::size_t next_ = 0;
        std::vector<float> mix_;
    };

    // Loudest 50 ms window's RMS, and the peak, in dB below full scale.
    static float LoudnessDb(const std::vector<std::int16_t>& samples);
    static float PeakLevelDb(const std::vector<std::int16_t>& samples);
    // MIDI note of a chord's root and whether it is minor ("F#m": 66, true); false when unknown.
    static bool ParseChord(const std::string& name, int& root, bool& minor);
};

} // namespace engine
