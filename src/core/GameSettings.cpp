/*
 * Keeps the switches in the save store alone and pushes them to the scene's services, with Apply
 * reading every value back through IsOn.
 */
#include "core/GameSettings.h"

#include "core/SaveKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/HapticsService.h"

std::string_view GameSettings::Key(Switch which) {
    switch (which) {
    case Switch::Sound:
        return SaveKeys::SoundOn;
    case Switch::Music:
        return SaveKeys::MusicOn;
    // Leaves for the shared return below, so every path yields a key.
    case Switch::Vibration:
        break;
    }
    return SaveKeys::VibrationOn;
}

bool GameSettings::IsOn(Switch which) {
    return engine::SaveStore::LoadBool(Key(which), true);
}

void GameSettings::Set(engine::Scene& scene, Switch which, bool on) {
    // The save comes first: Apply rereads the store and is not handed the new value.
    engine::SaveStore::SaveBool(Key(which), on);
    Apply(scene);
}

void GameSettings::Apply(engine::Scene& scene) {
    scene.GetAudio().SetMuted(engine::AudioGroup::Effects, !IsOn(Switch::Sound));
    scene.GetAudio().SetMuted(engine::AudioGroup::Music, !IsOn(Switch::Music));
    scene.GetHaptics().SetEnabled(IsOn(Switch::Vibration));
}
