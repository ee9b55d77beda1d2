/*
 * Renders the game's own sound recipes and measures the resulting 16-bit samples, then checks how
 * the recipe parser reports bad input. The rendering tests pass content/sounds.json through
 * JsonFile, SoundFile and Synth, so an edit to that content can fail them without any change of
 * code. The parser test uses small inline documents and compares the complete error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/audio/AudioService.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SoundFile.h"

using namespace engine;

namespace {

// The short name passed beside the path is the one that shows up in parse errors, as "x.json" does
// in the last test.
SoundFile::Recipes ContentSounds() {
    const auto file = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content" / "sounds.json";
    return SoundFile::Parse(JsonFile::Read(file, "content/sounds.json"), "content/sounds.json");
}

// Largest jump between neighbouring samples in the half-open range; fewer than two samples give 0.
// The subtraction is done in int, so even a jump from -32768 to 32767 gives 65535 without
// overflow.
int MaxStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

// Works in int because the magnitude of -32768 is 32768, which does not fit a 16-bit sample. An
// empty range gives 0.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

} // namespace

// Every effect of the content: within a peak of -1 dBFS, silent at both ends, as loud as the
// others within 3 dB; the same samples every time.
TEST(Synth, ContentEffectsAreCleanLevelledAndDeterministic) {
    std::vector<std::pair<std::string, float>> loudness;
    for (const auto& [name, recipe] : ContentSounds()) {
        if (recipe.IsMusic)
            continue;
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> samples = Synth::Render(recipe);
        // Ends the test before front and back are called on an empty vector, which would be
        // undefined.
        ASSERT_GT(samples.size(), 100u);
        EXPECT_LE(Synth::PeakLevelDb(samples), Synth::PeakDb);
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
        // No click: the first and last millisecond stay far below the sound's peak.
        const std::size_t edge = Synth::SampleRate / 1000;
        const int peak = Peak(samples, 0, samples.size());
        // A quarter of the peak is about 12 dB down: with a peak of 20000, the first millisecond
        // must stay below 5000.
        EXPECT_LT(Peak(samples, 0, edge), peak / 4);
        EXPECT_LT(Peak(samples, samples.size() - edge, samples.size()), peak / 4);
        EXPECT_EQ(samples, Synth::Render(recipe));
        // The recipe's gain is a deliberate offset, so it is taken out first: a sound with a gain
        // of -6 that renders 6 dB under the target still counts as level.
        loudness.emplace_back(name, Synth::LoudnessDb(samples) - recipe.GainDb);
    }
    // Without a minimum count, the loop below would pass on an empty list.
    ASSERT_GE(loudness.size(), 15u);
    for (const auto& [name, db] : loudness)
        EXPECT_NEAR(db, Synth::EffectsLoudnessDb, 3.0f) << name;
}

// The music loops for over a minute, joins its end to its start without a jump and sits well
// under the effects.
TEST(Synth, MusicIsASeamlessLoopUnderTheEffects) {
    const auto sounds = ContentSounds();
    const auto music = std::find_if(sounds.begin(), sounds.end(),
                                    [](const auto& sound) { return sound.second.IsMusic; });
    ASSERT_NE(music, sounds.end());
    const std::vector<std::int16_t> samples = Synth::Render(music->second);
    EXPECT_GE(samples.size(), 60u * Synth::SampleRate);
    EXPECT_LE(Synth::PeakLevelDb(samples), Synth::PeakDb);
    EXPECT_LE(Synth::LoudnessDb(samples), Synth::EffectsLoudnessDb - 6.0f);
    // Across the seam the wave moves no more than it does anywhere inside.
    const int seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, MaxStep(samples, 0, samples.size()));
    // Pure silence would pass the seam check as 0 against 0, so some movement is required.
    EXPECT_GT(MaxStep(samples, 0, samples.size()), 0);
}

TEST(SoundFile, BadRecipesNameTheSoundAndTheField) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    // Positions in the reported path count from 0, so the bad second chord "H" appears as
    // Chords/1.
    const Case cases[] = {
        {R"({"sounds": {"a": {"Tones": [{"Frequency": -3}]}}})",
         "x.json: sounds/a/Tones/0/Frequency: expected a number from 20 to 10000, got -3"},
        {R"({"sounds": {"a": {"Tones": [{"Wave": "Saw"}]}}})",
         "x.json: sounds/a/Tones/0/Wave: expected \"Sine\", \"Triangle\", \"Square\" or \"Noise\", "
         "got \"Saw\""},
        {R"({"sounds": {"a": {"Tones": [{"Pitch": 3}]}}})",
         "x.json: sounds/a/Tones/0/Pitch: unknown field"},
        {R"({"sounds": {"a": {}}})", "x.json: sounds/a: expected either \"Tones\" or \"Music\""},
        {R"({"sounds": {"m": {"Music": {"Chords": ["C", "H"]}}}})",
         "x.json: sounds/m/Music/Chords/1: expected a chord name (\"C\", \"Am\", \"F#m\"), got "
         "\"H\""},
        {R"({"noises": {}})", "x.json: expected {\"sounds\": {name: sound}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            SoundFile::Parse(JsonFile::Parse(c.Text, "x.json"), "x.json");
            // Reached only if Parse did not throw; without this line an accepted bad recipe would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}
