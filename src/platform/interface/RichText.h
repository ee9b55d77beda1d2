#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string Text;
    bool OwnColour = false; // false: drawn in the text's colour
    glm::vec4 Colour{1.0f}; // when OwnColour

    bool operator==(const TextRun&) const = default;
};

// Colour tags in texts: <color=#RRGGBB>...</color> (or #RRGGBBAA), nestable. A tag that is
// malformed, or that has no partner, is shown as it is written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The same into runs, reusing their storage.
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
    // The text as shown, without its tags.
    static std::string Visible(const std::vector<TextRun>& runs);
};

} // namespace engine
