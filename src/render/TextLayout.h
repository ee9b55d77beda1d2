#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/interface/TextWidget.h"

namespace engine {

class FontAtlas;

// One glyph placed in the text element's local space (y up).
struct GlyphQuad {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    glm::vec4 Colour{1.0f};
};

// How a plain text of the renderer's own (an ad's caption) is set.
struct TextStyle {
    float FontSize = 32.0f;
    glm::vec4 Colour{1.0f};
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
};

// Places a text's runs inside its rectangle: lines break at newlines, and at the last space
// before a word that would cross the right edge; lines are aligned left, centred or right, and
// the block top, middle or bottom. Keeps its scratch space between calls.
class TextLayout {
public:
    // Appends the text's glyphs, in the rectangle from rectMin to rectMax (local units).
    void Lay(const FontAtlas& font, const TextWidget& text, glm::vec2 rectMin, glm::vec2 rectMax,
             std::vector<GlyphQuad>& out);
    // The same for one run of plain text in one colour.
    void Lay(const FontAtlas& font, std::string_view text, const TextStyle& style,
             glm::vec2 rectMin, glm::vec2 rectMax, std::vector<GlyphQuad>& out);

private:
    struct Char {
        char32_t Codepoint;
        glm::vec4 Colour;
        float Advance;
    };
    struct Line {
        std::size_t Begin;
        std::size_t End;
        float Width;
    };

    void Decode(const FontAtlas& font, std::string_view text, glm::vec4 colour, float scale);
    void BreakLines(float maxWidth);
    void Place(const FontAtlas& font, float scale, TextAlign align, TextVerticalAlign verticalAlign,
               glm::vec2 rectMin, glm::vec2 rectMax, std::vector<GlyphQuad>& out);

    std::vector<Char> chars_;
    std::vector<Line> lines_;
};

} // namespace engine
