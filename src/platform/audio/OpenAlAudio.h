#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"

namespace engine {

// Plays through OpenAL: the desktop's own library, and in the browser the one that plays
// through Web Audio. Effects are rendered when first played and kept as buffers; music is
// rendered a slice a frame and starts once it is whole (it fades in anyway). A fixed set of
// voices plays the effects; when all are busy the one started longest ago gives way.
class OpenAlAudio : public AudioBackend {
public:
    static constexpr int Voices = 12;

    // The default device's backend; without a device, a silent one and an information line.
    static std::unique_ptr<AudioBackend> Open();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void PlayEffect(const Sound& sound, float volume, float pitch) override;
    void StartMusic(const Sound& sound, float gain) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;
    void SetPaused(bool paused) override;
    void Advance(float realSeconds) override;

    // Samples of tones rendered into the music a frame: about half a millisecond of an
    // optimised build, so a minute of music is whole after two or three seconds.
    static constexpr long MusicSamplesPerFrame = 50000;

private:
    struct Device;
    explicit OpenAlAudio(std::unique_ptr<Device> device);
    unsigned BufferOf(const Sound& sound);
    unsigned& Slot(const Sound& sound);
    void Upload(unsigned& buffer, const std::vector<std::int16_t>& samples);
    void PlayMusicBuffer(unsigned buffer);

    std::unique_ptr<Device> device_;
    std::array<unsigned, Voices> voices_{};
    unsigned music_ = 0;
    int nextVoice_ = 0;
    std::vector<unsigned> buffers_; // by sound id; 0: not rendered yet
    std::vector<unsigned> held_;    // sources paused by SetPaused
    std::unique_ptr<Synth::Job> musicJob_;
    int musicId_ = -1; // the track being rendered
    float musicGain_ = 0.0f;
};

} // namespace engine
