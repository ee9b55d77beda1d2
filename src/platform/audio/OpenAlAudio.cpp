/*
 * Turns play requests into OpenAL sources and buffers, or hands back the silent backend when no
 * device or context can be had. Rendered samples are kept in buffers_ under the sound's id, shared
 * by effects and music. An effect is rendered on the spot and takes a voice, while a track not yet
 * rendered becomes a job that Advance moves on and starts when finished. Sources and buffers
 * belong to the context in Device, so they have to go before it does.
 */
#include "platform/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/SilentAudio.h"
#include "platform/audio/Synth.h"
#include "platform/services/Log.h"

namespace engine {

struct OpenAlAudio::Device {
    ALCdevice* Handle = nullptr;
    ALCcontext* Context = nullptr;
    // A context cannot be destroyed while it is current, nor a device closed while it has
    // contexts, so the order matters. Either pointer may be null when Open gave up halfway.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (Context)
            alcDestroyContext(Context);
        if (Handle)
            alcCloseDevice(Handle);
    }
};

namespace {

// The library, and the sound system under it, report each device they fail to open on stderr;
// the one information line below says it all.
ALCdevice* OpenQuietly() {
#ifdef __EMSCRIPTEN__
    return alcOpenDevice(nullptr);
#else
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only when both descriptors exist: without the saved copy stderr could not be
    // brought back.
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0)
        close(null);
    return device;
#endif
}

} // namespace

std::unique_ptr<AudioBackend> OpenAlAudio::Open() {
    auto device = std::make_unique<Device>();
    device->Handle = OpenQuietly();
    if (device->Handle)
        device->Context = alcCreateContext(device->Handle, nullptr);
    // On failure the Device goes out of scope here and closes whatever was opened.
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

// OpenAL refuses to delete a buffer attached to a source, so the sources go first. device_ is
// released after this body, which keeps the context alive for these calls.
OpenAlAudio::~OpenAlAudio() {
    alSourceStopv(Voices, voices_.data());
    alSourceStop(music_);
    alDeleteSources(Voices, voices_.data());
    alDeleteSources(1, &music_);
    for (unsigned buffer : buffers_)
        if (buffer)
            alDeleteBuffers(1, &buffer);
}

// Ids index the table directly and must not be negative: with 3 entries, id 5 grows it to 6. The
// reference holds only until the next growth.
unsigned& OpenAlAudio::Slot(const Sound& sound) {
    if (sound.Id >= static_cast<int>(buffers_.size()))
        buffers_.resize(sound.Id + 1, 0);
    return buffers_[sound.Id];
}

void OpenAlAudio::Upload(unsigned& buffer, const std::vector<std::int16_t>& samples) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), Synth::SampleRate);
}

unsigned OpenAlAudio::BufferOf(const Sound& sound) {
    unsigned& buffer = Slot(sound);
    if (!buffer)
        Upload(buffer, Synth::Render(sound.Recipe));
    return buffer;
}

void OpenAlAudio::PlayEffect(const Sound& sound, float volume, float pitch) {
    const unsigned buffer = BufferOf(sound);
    // A voice that is free, or else the one started longest ago.
    unsigned chosen = voices_[nextVoice_];
    // The search starts at nextVoice_ and wraps: from 10 it tries 10, 11, 0, 1 and on. A paused
    // voice counts as busy, because it is due to resume.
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
    // OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(chosen);
    alSourcei(chosen, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(chosen, AL_GAIN, volume);
    alSourcef(chosen, AL_PITCH, pitch);
    alSourcePlay(chosen);
}

void OpenAlAudio::StartMusic(const Sound& sound, float gain) {
    alSourceStop(music_);
    musicGain_ = gain;
    if (const unsigned buffer = Slot(sound)) {
        // A job left over would start its own track over this one.
        musicJob_.reset();
        PlayMusicBuffer(buffer);
        return;
    }
    // Asking again for the track being rendered keeps the work done so far.
    if (musicId_ != sound.Id || !musicJob_)
        musicJob_ = std::make_unique<Synth::Job>(sound.Recipe);
    musicId_ = sound.Id;
}

void OpenAlAudio::PlayMusicBuffer(unsigned buffer) {
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(music_, AL_GAIN, musicGain_);
    alSourcePlay(music_);
}

void OpenAlAudio::Advance(float) {
    if (!musicJob_ || !musicJob_->Step(MusicSamplesPerFrame))
        return;
    unsigned& buffer = buffers_.at(musicId_);
    Upload(buffer, musicJob_->Finish());
    musicJob_.reset();
    PlayMusicBuffer(buffer);
}

void OpenAlAudio::SetMusicGain(float gain) {
    // Remembered as well as applied, so a track still rendering starts at the latest gain.
    musicGain_ = gain;
    alSourcef(music_, AL_GAIN, gain);
}

void OpenAlAudio::StopMusic() {
    // With the job left in place, Advance would start the track after the stop.
    musicJob_.reset();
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
        // Only what was playing is held: playing a finished source again would restart it from the
        // beginning.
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
