#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads content files as JSON. Failures throw ContentError naming the file, and for syntax
// errors the line and column. A key given twice in one object, a number beyond a double and
// brackets nested deeper than MaxDepth are refused as well; a UTF-8 byte order mark is skipped.
class JsonFile {
public:
    // Levels of [ and { together: about 120 levels of children in a scene file. Whatever walks a
    // document (building, copying, messages) may recurse this deep and no deeper.
    static constexpr std::size_t MaxDepth = 256;

    // shownName is how the file is named in messages ("content/scene.json").
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& shownName);
    static nlohmann::json Parse(std::string_view text, const std::string& shownName);
};

} // namespace engine
