#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads content files as JSON. Failures throw ContentError naming the file, and for syntax
// errors the line and column.
class JsonFile {
public:
    // shownName is how the file is named in messages ("content/scene.json").
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& shownName);
    static nlohmann::json Parse(std::string_view text, const std::string& shownName);
};

} // namespace engine
