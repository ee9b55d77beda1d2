#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

enum class AudioGroup { Effects, Music };

// Sounds and music for the game, called on the main thread like every other service; the
// backend mixes. Sounds are added by name with their recipes. An effect is played by name with
// a volume (0..1) and a pitch (a rate: 2 is an octave up); one track of music loops, fading in
// and out. The two groups mute apart: a muted effect is not played at all, muted music fades
// to silence and comes back where it would be. While the application has lost focus everything
// holds, and it goes on when focus returns. An unknown name is a no-op, so missing content is
// silence rather than a failure. The scene advances the service once a frame in real time.
class AudioService {
public:
    static constexpr float DefaultFadeSeconds = 0.5f;

    AudioService();
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The host's backend; the sounds stay, the music goes on in the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    // Replaces a sound of the same name.
    void AddSound(std::string name, SoundRecipe recipe);
    bool HasSound(std::string_view name) const;
    const Sound* FindSound(std::string_view name) const;
    std::vector<std::string> SoundNames() const;

    void Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    void PlayMusic(std::string_view name, float fadeSeconds = DefaultFadeSeconds);
    void StopMusic(float fadeSeconds = DefaultFadeSeconds);
    const std::string& MusicPlaying() const { return musicName_; }

    void SetMuted(AudioGroup group, bool muted);
    bool IsMuted(AudioGroup group) const;

    void SetFocus(bool hasFocus);
    bool Paused() const { return paused_; }

    void Advance(float realSeconds);
    // Real seconds the service has run, focus lost excluded.
    double Time() const { return time_; }

private:
    struct Entry {
        engine::Sound Sound;
        double LastPlayed = -1.0e9;
    };
    float MusicTarget() const;
    void ApplyMusicGain();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Entry> sounds_;
    std::unordered_map<std::string, int> byName_;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::string musicName_;
    bool musicStopping_ = false;
    float musicGain_ = 0.0f;
    float fadeRate_ = 0.0f; // gain per second toward the target
};

} // namespace engine
