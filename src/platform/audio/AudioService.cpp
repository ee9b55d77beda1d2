/*
 * Finds sounds by name and passes requests to one backend after applying muting, rate limits and
 * focus. The music calls set a track and a fade rate; Advance then moves musicGain_ towards
 * MusicTarget() and ends a stopping track once it is silent. An empty musicName_ means no track.
 * Losing focus sets paused_, which holds both time_ and the fades.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/RecordingAudio.h"

namespace engine {

AudioService::AudioService() : backend_(std::make_unique<RecordingAudio>()) {}

AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        return;
    backend_ = std::move(backend);
    // The new backend knows nothing of the current state, so the track starts over at the gain
    // reached so far, and is then held if the service is paused.
    if (const Sound* music = FindSound(musicName_))
        backend_->StartMusic(*music, musicGain_);
    if (paused_)
        backend_->SetPaused(true);
}

void AudioService::AddSound(std::string name, SoundRecipe recipe) {
    if (const auto it = byName_.find(name); it != byName_.end()) {
        // A known name keeps its id and only changes its recipe. Ids double as indices into
        // sounds_, so entries must not be reordered or removed.
        sounds_[it->second].Sound.Recipe = std::move(recipe);
        return;
    }
    const int id = static_cast<int>(sounds_.size());
    byName_.emplace(name, id);
    sounds_.push_back({Sound{id, std::move(name), std::move(recipe)}});
}

bool AudioService::HasSound(std::string_view name) const {
    return FindSound(name) != nullptr;
}

const Sound* AudioService::FindSound(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &sounds_[it->second].Sound;
}

std::vector<std::string> AudioService::SoundNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : sounds_)
        names.push_back(entry.Sound.Name);
    return names;
}

void AudioService::Play(std::string_view name, float volume, float pitch) {
    if (effectsMuted_ || paused_)
        return;
    const auto it = byName_.find(std::string(name));
    if (it == byName_.end())
        return;
    Entry& entry = sounds_[it->second];
    // A request that comes too soon is dropped without touching LastPlayed. With MinInterval 0.1
    // and a play at 2.00, one at 2.05 is dropped and one at 2.12 is heard.
    if (time_ - entry.LastPlayed < entry.Sound.Recipe.MinInterval)
        return;
    entry.LastPlayed = time_;
    backend_->PlayEffect(entry.Sound, std::clamp(volume, 0.0f, 1.0f),
                         std::clamp(pitch, 0.25f, 4.0f));
}

void AudioService::PlayMusic(std::string_view name, float fadeSeconds) {
    // Asking for the current track again lets it run on, but a track that is fading out starts
    // over.
    if (name == musicName_ && !musicStopping_)
        return;
    const Sound* music = FindSound(name);
    if (!music)
        return;
    musicName_ = music->Name;
    // Must be cleared before MusicTarget() is read below, or a start without a fade would get gain
    // 0.
    musicStopping_ = false;
    // The rate is gain per second over the full range: a fade of 2 seconds gives 0.5. The value
    // 1.0e9 marks a change without a fade, which ApplyMusicGain tests for.
    fadeRate_ = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 1.0e9f;
    musicGain_ = fadeSeconds > 0.0f ? 0.0f : MusicTarget();
    backend_->StartMusic(*music, musicGain_);
}

void AudioService::StopMusic(float fadeSeconds) {
    if (musicName_.empty())
        return;
    musicStopping_ = true;
    fadeRate_ = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 1.0e9f;
    // Settles the stop now; while paused, Advance returns early and the stop waits until focus is
    // back.
    if (fadeSeconds <= 0.0f)
        Advance(0.0f);
}

void AudioService::SetMuted(AudioGroup group, bool muted) {
    if (group == AudioGroup::Effects) {
        effectsMuted_ = muted;
        return;
    }
    // Muted music plays on at gain 0, so unmuting fades it in further along the track.
    musicMuted_ = muted;
    fadeRate_ = 1.0f / DefaultFadeSeconds;
}

bool AudioService::IsMuted(AudioGroup group) const {
    return group == AudioGroup::Effects ? effectsMuted_ : musicMuted_;
}

void AudioService::SetFocus(bool hasFocus) {
    if (paused_ == !hasFocus)
        return;
    paused_ = !hasFocus;
    backend_->SetPaused(paused_);
}

float AudioService::MusicTarget() const {
    return musicMuted_ || musicStopping_ ? 0.0f : 1.0f;
}

void AudioService::Advance(float realSeconds) {
    if (paused_)
        return;
    time_ += realSeconds;
    backend_->Advance(realSeconds);
    if (musicName_.empty())
        return;
    ApplyMusicGain();
    // A zero-length step still settles a fade of no time.
    const float target = MusicTarget();
    const float step = fadeRate_ * std::max(realSeconds, 0.0f);
    // Both branches stop at the target: with a step of 0.05, a gain of 0.97 rises to 1.0, not
    // 1.02.
    const float gain = musicGain_ < target ? std::min(musicGain_ + step, target)
                                           : std::max(musicGain_ - step, target);
    if (gain != musicGain_) {
        musicGain_ = gain;
        backend_->SetMusicGain(gain);
    }
    if (musicStopping_ && musicGain_ <= 0.0f) {
        backend_->StopMusic();
        musicName_.clear();
        musicStopping_ = false;
    }
}

// Sets the gain directly, since a rate multiplied by zero seconds would not move it.
void AudioService::ApplyMusicGain() {
    if (fadeRate_ >= 1.0e9f) {
        musicGain_ = MusicTarget();
        backend_->SetMusicGain(musicGain_);
    }
}

} // namespace engine
