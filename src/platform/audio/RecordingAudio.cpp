/*
 * Stores each effect request with the time summed up by Advance, and the name and gain of the
 * music last started, without rendering any samples.
 */
#include "platform/audio/RecordingAudio.h"

namespace engine {

std::vector<std::string> RecordingAudio::EffectNames() const {
    std::vector<std::string> names;
    for (const Played& played : effects_)
        names.push_back(played.Name);
    return names;
}

void RecordingAudio::PlayEffect(const Sound& sound, float volume, float pitch) {
    effects_.push_back({time_, sound.Name, volume, pitch});
}

void RecordingAudio::StartMusic(const Sound& sound, float gain) {
    music_ = sound.Name;
    musicGain_ = gain;
}

} // namespace engine
