#pragma once

#include <string_view>

namespace engine {
class Scene;
}

// The player's three switches: sound effects, music and vibration. Each is on unless switched
// off, kept in the save store under a key of its own (a store from before has none: all on),
// and applied to the scene's services: muted effects are not played, muted music fades out,
// vibration off drops every haptic request. Nothing of the game's rules hangs on them.
class GameSettings {
public:
    GameSettings() = delete;

    enum class Switch { Sound, Music, Vibration };

    static bool IsOn(Switch which);
    // Saves at once and applies to the scene.
    static void Set(engine::Scene& scene, Switch which, bool on);
    // All three, as stored, to the scene's services.
    static void Apply(engine::Scene& scene);
    static std::string_view Key(Switch which);
};
