/*
 * Makes samples from recipes in three stages held by a Job. The constructor settles the list of
 * tones, for music through Arrange, and the length of the mix; Step adds the tones to a float mix
 * one after another; Finish fades, levels and converts it to 16 bits. Step has to report true
 * before Finish, which takes the mix out of the job. Render drives the same stages in one call,
 * and seeded generators make the result the same either way.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kTableSize = 4096;
constexpr float kEdgeFade = 0.003f; // seconds of fade at both ends of every sound

// Has one entry more than kTableSize, so Sine can read i + 1 at the last step without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i)
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return values;
    }();
    return table;
}

// phase in [0, 1)
float Sine(double phase) {
    const auto& table = SineTable();
    // Interpolates between neighbours: phase 0.3 gives 1228.8, so entry 1228 moved 0.8 of the way
    // to 1229.
    const double at = phase * kTableSize;
    const int i = static_cast<int>(at);
    const float f = static_cast<float>(at - i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// A deterministic generator, so noise is the same every run.
struct Lcg {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State;
    }
    // The top 24 bits divided by 2^23, less one, give -1 up to but not including 1.
    float Signed() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
};

// Multiplies attack, decay and release. 1.0986 is ln 3, so Decay seconds after the attack the
// level is a third. The release is a half cosine: 1 when it begins, 0.5 halfway, 0 at the end.
float Envelope(const ToneRecipe& tone, float t) {
    float level = tone.Attack > 0.0f ? std::min(t / tone.Attack, 1.0f) : 1.0f;
    if (tone.Decay > 0.0f)
        level *= std::exp(-std::max(t - tone.Attack, 0.0f) * 1.0986f / tone.Decay);
    const float left = tone.Length - t;
    if (tone.Release > 0.0f && left < tone.Release)
        level *=
            0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::max(left, 0.0f) / tone.Release);
    return level;
}

// Adds one tone into out; with wrap, samples past the end continue at the start.
void AddTone(const ToneRecipe& tone, std::vector<float>& out, bool wrap, std::uint32_t seed) {
    const auto size = static_cast<long>(out.size());
    const long first = std::lround(tone.Start * Synth::SampleRate);
    const long count = std::lround(tone.Length * Synth::SampleRate);
    // Gliding in the logarithm makes the pitch move evenly to the ear: 440 to 880 Hz passes 622
    // halfway, not 660.
    const double glide =
        tone.FrequencyEnd > 0.0f ? std::log(tone.FrequencyEnd / tone.Frequency) : 0.0;
    Lcg noise{seed};
    float low = 0.0f;
    float lower = 0.0f;
    // The share of the distance to its input that each pole covers per sample: about 0.25 for 1000
    // Hz. Without a cutoff it is 1, so both poles follow the noise exactly.
    const float smoothing =
        tone.Cutoff > 0.0f
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.Cutoff / Synth::SampleRate)
            : 1.0f;
    double phase = 0.0;
    for (long k = 0; k < count; ++k) {
        // The modulo needs a non-empty mix; the Job constructor sees to that by marking an empty
        // one done.
        long at = first + k;
        if (wrap)
            at %= size;
        else if (at >= size)
            break;
        const float t = static_cast<float>(k) / Synth::SampleRate;
        const double frequency =
            tone.Frequency *
            (glide != 0.0 ? std::exp(glide * k / static_cast<double>(count)) : 1.0);
        float value = 0.0f;
        switch (tone.Shape) {
        case Wave::Sine:
            value = Sine(phase);
            break;
        case Wave::Triangle:
            // Gives -1 at phase 0, 0 at 0.25 and 1 at 0.5.
            value = 1.0f - 4.0f * static_cast<float>(std::abs(phase - 0.5));
            break;
        case Wave::Square: // rounded, so it stays soft
            // tanh(2.5) is about 0.9866, so the division brings the peak back to 1.
            value = std::tanh(2.5f * Sine(phase)) / 0.9866f;
            break;
        case Wave::Noise: // two poles, so the hiss above the cutoff falls away
            low += smoothing * (noise.Signed() - low);
            lower += smoothing * (low - lower);
            value = 2.0f * lower;
            break;
        }
        out[at] += value * tone.Level * Envelope(tone, t);
        // Summing the phase, rather than computing it from t, keeps the wave unbroken during a
        // glide. Dropping the whole part keeps it in the range Sine needs.
        phase += frequency / Synth::SampleRate;
        phase -= std::floor(phase);
    }
}

// Note 69 is 440 Hz and 12 notes double it, so 57 gives 220.
float MidiFrequency(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// Lays out one chord a bar; each pass through the list is a section. The first has pad and bass
// alone, every second one adds the arpeggio, and those after the first carry the melody.
std::vector<ToneRecipe> Arrange(const MusicRecipe& music) {
    std::vector<ToneRecipe> tones;
    const float beat = 60.0f / music.BeatsPerMinute;
    const float bar = beat * music.BeatsPerBar;
    const int bars = static_cast<int>(music.Chords.size()) * music.Repeats;
    Lcg pick{music.Seed};
    int melody = 0; // steps of the pentatonic scale above the key
    constexpr std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    int key = 0;
    bool keyMinor = false;
    if (!music.Chords.empty())
        Synth::ParseChord(music.Chords.front(), key, keyMinor);
    for (int i = 0; i < bars; ++i) {
        // ParseChord leaves these as they are for an unknown name, so that bar sounds as C major.
        int root = 60;
        bool minor = false;
        Synth::ParseChord(music.Chords[i % music.Chords.size()], root, minor);
        const std::array<int, 3> chord{root, root + (minor ? 3 : 4), root + 7};
        const float at = i * bar;
        const int section = i / static_cast<int>(music.Chords.size());
        for (int note : chord)
            tones.push_back({Wave::Triangle, at, bar + 0.9f, MidiFrequency(note - 12), 0.0f, 0.2f,
                             0.5f, 0.0f, 0.9f, 0.0f});
        for (int b = 0; b < music.BeatsPerBar; b += 2)
            tones.push_back({Wave::Sine, at + b * beat, 2.0f * beat, MidiFrequency(root - 24), 0.0f,
                             0.55f, 0.01f, 1.5f * beat, 0.25f, 0.0f});
        if (section % 2 == 1) {
            constexpr std::array<int, 8> pattern{0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < music.BeatsPerBar * 2; ++e)
                tones.push_back({Wave::Sine, at + e * beat / 2.0f, 0.45f,
                                 MidiFrequency(chord[pattern[e % 8]] + 12), 0.0f, 0.13f, 0.004f,
                                 0.18f, 0.08f, 0.0f});
        }
        if (section > 0)
            for (int b = 0; b < music.BeatsPerBar; ++b) {
                // About one beat in three rests. A rest uses one random number and a note two, so
                // a change in the draws alters the whole melody after it.
                if (pick.Next() % 3 == 0)
                    continue;
                // Moves at most two steps within two octaves of the scale. With key 60, step 7 is
                // the third note of the upper octave: 60 + 12 + 12 + 4 = 88.
                melody = std::clamp(melody + static_cast<int>(pick.Next() % 5) - 2, 0, 9);
                const int note = key + 12 + 12 * (melody / 5) + pentatonic[melody % 5];
                tones.push_back({Wave::Triangle, at + b * beat, 1.2f * beat, MidiFrequency(note),
                                 0.0f, 0.3f, 0.01f, 0.5f, 0.15f, 0.0f});
            }
    }
    return tones;
}

float RmsDb(double sumSquares, std::size_t count) {
    // Silence has no logarithm, so -120 stands for it.
    if (count == 0 || sumSquares <= 0.0)
        return -120.0f;
    return static_cast<float>(10.0 * std::log10(sumSquares / count));
}

// Loudest 50 ms window of floats in full scale 1.
float WindowLoudnessDb(const std::vector<float>& samples) {
    // 1102 samples, moved on by 551 so that a burst across a border is still caught whole or
    // nearly so. The sum is divided by the full window even for a shorter tail.
    const std::size_t window = Synth::SampleRate / 20;
    double best = 0.0;
    for (std::size_t start = 0; start < samples.size(); start += window / 2) {
        const std::size_t end = std::min(start + window, samples.size());
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i)
            sum += double{samples[i]} * samples[i];
        best = std::max(best, sum / window);
    }
    return RmsDb(best, 1);
}

} // namespace

// Writes root and minor only when the whole name is understood, so a caller's defaults survive a
// failure. "F#m" is 60 + 5, plus 1 for the sharp; "Cmaj" fails because letters remain after the m.
bool Synth::ParseChord(const std::string& name, int& root, bool& minor) {
    constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        return false;
    int note = 60 + semitones[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && name[at] == '#') {
        ++note;
        ++at;
    } else if (at < name.size() && name[at] == 'b') {
        --note;
        ++at;
    }
    const bool isMinor = at < name.size() && name[at] == 'm';
    if (isMinor)
        ++at;
    if (at != name.size())
        return false;
    root = note;
    minor = isMinor;
    return true;
}

std::vector<std::int16_t> Synth::Render(const SoundRecipe& recipe) {
    Job job(recipe);
    while (!job.Step(1L << 30)) {
    }
    return job.Finish();
}

Synth::Job::Job(const SoundRecipe& recipe)
    : music_(recipe.IsMusic), gainDb_(recipe.GainDb),
      tones_(recipe.IsMusic ? Arrange(recipe.Music) : recipe.Tones) {
    float seconds = 0.0f;
    // Exactly the bars Arrange lays out, without the tails that ring past the last one: those wrap
    // to the start.
    if (music_) {
        const float beat = 60.0f / recipe.Music.BeatsPerMinute;
        seconds =
            beat * recipe.Music.BeatsPerBar * recipe.Music.Chords.size() * recipe.Music.Repeats;
    } else {
        for (const ToneRecipe& tone : tones_)
            seconds = std::max(seconds, tone.Start + tone.Length);
    }
    mix_.assign(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0f);
    if (mix_.empty())
        next_ = tones_.size();
}

// The budget is checked between tones and a tone is not split, so a call can overshoot. At the
// default tempo one pad note, 3.57 seconds or some 78600 samples, already exceeds a budget of
// 50000.
bool Synth::Job::Step(long sampleBudget) {
    long written = 0;
    while (!Done() && written < sampleBudget) {
        const ToneRecipe& tone = tones_[next_];
        // Each tone's noise has a seed of its own: the result does not hang on the steps.
        AddTone(tone, mix_, music_, 12345u + static_cast<std::uint32_t>(next_));
        written += std::lround(tone.Length * SampleRate);
        ++next_;
    }
    return Done();
}

std::vector<std::int16_t> Synth::Job::Finish() {
    std::vector<float> mix = std::move(mix_);
    if (mix.empty())
        return {};
    // Music is left unfaded, since a fade would be heard as a dip each time the loop comes round.
    // For effects the fade is 66 samples, or half the sound if that is shorter, so the two ends do
    // not overlap.
    if (!music_) {
        const std::size_t edge = std::min<std::size_t>(mix.size() / 2, kEdgeFade * SampleRate);
        for (std::size_t i = 0; i < edge; ++i) {
            const float fade = static_cast<float>(i) / edge;
            mix[i] *= fade;
            mix[mix.size() - 1 - i] *= fade;
        }
        mix.back() = 0.0f;
        mix.front() = 0.0f;
    }
    const float target = (music_ ? MusicLoudnessDb : EffectsLoudnessDb) + gainDb_;
    // An effect measured at -10 dB with a target of -16 gets 10^(-6/20), about 0.5.
    float gain = std::pow(10.0f, (target - WindowLoudnessDb(mix)) / 20.0f);
    float peak = 0.0f;
    for (float value : mix)
        peak = std::max(peak, std::abs(value));
    const float ceiling = std::pow(10.0f, PeakDb / 20.0f) * 0.98f;
    // The peak limit, about 0.873, wins over loudness: a sound with sharp peaks stays below its
    // target instead of overflowing 16 bits.
    if (peak * gain > ceiling)
        gain = ceiling / peak;
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767.0f));
    return out;
}

float Synth::LoudnessDb(const std::vector<std::int16_t>& samples) {
    std::vector<float> floats(samples.size());
    std::transform(samples.begin(), samples.end(), floats.begin(),
                   [](std::int16_t s) { return s / 32768.0f; });
    return WindowLoudnessDb(floats);
}

float Synth::PeakLevelDb(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widened to int first, because -32768 has no positive counterpart in 16 bits.
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int{s}));
    return peak == 0 ? -120.0f : 20.0f * std::log10(peak / 32768.0f);
}

} // namespace engine
