#include "platform/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdlib>

#include "platform/audio/SilentAudio.h"
#include "platform/audio/Synth.h"
#include "platform/services/Log.h"

namespace engine {

struct OpenAlAudio::Device {
    ALCdevice* Handle = nullptr;
    ALCcontext* Context = nullptr;
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (Context)
            alcDestroyContext(Context);
        if (Handle)
            alcCloseDevice(Handle);
    }
};

std::unique_ptr<AudioBackend> OpenAlAudio::Open() {
    // The library reports each device it fails to open on stderr; the one line below says it.
    // A level the user set stays.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto device = std::make_unique<Device>();
    device->Handle = alcOpenDevice(nullptr);
    if (device->Handle)
        device->Context = alcCreateContext(device->Handle, nullptr);
    if (!device->Context || !alcMakeContextCurrent(device->Context)) {
        Log::Info("sound: no audio device, the game plays silent");
        return std::make_unique<SilentAudio>();
    }
    return std::unique_ptr<AudioBackend>(new OpenAlAudio(std::move(device)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alGenSources(Voices, voices_.data());
    alGenSources(1, &music_);
    alSourcei(music_, AL_LOOPING, AL_TRUE);
    for (unsigned source : voices_)
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(music_, AL_SOURCE_RELATIVE, AL_TRUE);
}

OpenAlAudio::~OpenAlAudio() {
    alSourceStopv(Voices, voices_.data());
    alSourceStop(music_);
    alDeleteSources(Voices, voices_.data());
    alDeleteSources(1, &music_);
    for (unsigned buffer : buffers_)
        if (buffer)
            alDeleteBuffers(1, &buffer);
}

unsigned OpenAlAudio::BufferOf(const Sound& sound) {
    if (sound.Id >= static_cast<int>(buffers_.size()))
        buffers_.resize(sound.Id + 1, 0);
    unsigned& buffer = buffers_[sound.Id];
    if (!buffer) {
        const std::vector<std::int16_t> samples = Synth::Render(sound.Recipe);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                     Synth::SampleRate);
    }
    return buffer;
}

void OpenAlAudio::PlayEffect(const Sound& sound, float volume, float pitch) {
    const unsigned buffer = BufferOf(sound);
    // A voice that is free, or else the one started longest ago.
    unsigned chosen = voices_[nextVoice_];
    for (int i = 0; i < Voices; ++i) {
        const unsigned source = voices_[(nextVoice_ + i) % Voices];
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = source;
            break;
        }
    }
    nextVoice_ = (nextVoice_ + 1) % Voices;
    alSourceStop(chosen);
    alSourcei(chosen, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(chosen, AL_GAIN, volume);
    alSourcef(chosen, AL_PITCH, pitch);
    alSourcePlay(chosen);
}

void OpenAlAudio::StartMusic(const Sound& sound, float gain) {
    alSourceStop(music_);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(BufferOf(sound)));
    alSourcef(music_, AL_GAIN, gain);
    alSourcePlay(music_);
}

void OpenAlAudio::SetMusicGain(float gain) {
    alSourcef(music_, AL_GAIN, gain);
}

void OpenAlAudio::StopMusic() {
    alSourceStop(music_);
}

void OpenAlAudio::SetPaused(bool paused) {
    if (!paused) {
        if (!held_.empty())
            alSourcePlayv(static_cast<ALsizei>(held_.size()), held_.data());
        held_.clear();
        return;
    }
    held_.clear();
    auto hold = [this](unsigned source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            held_.push_back(source);
    };
    for (unsigned source : voices_)
        hold(source);
    hold(music_);
    if (!held_.empty())
        alSourcePausev(static_cast<ALsizei>(held_.size()), held_.data());
}

} // namespace engine
