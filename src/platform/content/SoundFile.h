#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/SoundRecipe.h"

namespace engine {

// The content's sounds.json: {"sounds": {name: recipe}}. A recipe is either "Tones", a list of
// tones with the fields of ToneRecipe ("Wave": "Sine" | "Triangle" | "Square" | "Noise"), or
// "Music" with the fields of MusicRecipe; both may set "GainDb" and "MinInterval". Bad input
// throws ContentError naming the file, the sound and the field.
class SoundFile {
public:
    using Recipes = std::vector<std::pair<std::string, SoundRecipe>>;

    static Recipes Parse(const nlohmann::json& document, const std::string& shownName);
};

} // namespace engine
