#pragma once

#include <string>
#include <vector>

namespace engine {

// What the synthesiser makes a sound from: a few tones, each a wave with a pitch glide and an
// envelope, or for music a chord progression that plays as pad, bass, arpeggio and melody.
// Sounds are made by the program, never recorded: the same recipe gives the same samples.

enum class Wave { Sine, Triangle, Square, Noise };

struct ToneRecipe {
    Wave Shape = Wave::Sine;
    float Start = 0.0f;  // seconds from the sound's start
    float Length = 0.1f; // seconds, release included
    float Frequency = 440.0f;
    float FrequencyEnd = 0.0f; // glides there over the tone; 0: stays
    float Level = 1.0f;        // relative to the other tones
    float Attack = 0.005f;     // seconds of rise
    float Decay = 0.0f;        // seconds for the level to fall to a third; 0: holds
    float Release = 0.02f;     // seconds of fade at the end
    float Cutoff = 0.0f;       // two-pole low-pass for noise, hertz; 0: none
};

struct MusicRecipe {
    float BeatsPerMinute = 90.0f;
    int BeatsPerBar = 4;
    // One chord a bar, as names ("C", "Am", "F#m"); the list plays Repeats times.
    std::vector<std::string> Chords;
    int Repeats = 1;
    unsigned Seed = 1; // picks the melody
};

struct SoundRecipe {
    std::vector<ToneRecipe> Tones;
    bool IsMusic = false;
    MusicRecipe Music;
    // Loudness relative to the group's, in decibels; the synthesiser levels every sound to it.
    float GainDb = 0.0f;
    // A sound asked for again sooner than this is dropped (fifty coins in a frame are one).
    float MinInterval = 0.0f;
};

} // namespace engine
