/*
 * Turns text into coloured, textured quads inside a rectangle. Each Lay decodes its text into one
 * flat list of characters with scaled advances; Place then has that list broken into lines, aligns
 * the block and the lines, and appends a quad for each visible glyph. Lines are index ranges into
 * the character list, so the list must be complete before breaking and unchanged until the quads
 * are out. Both lists are members, so one object can't serve two calls at once.
 */
#include "render/TextLayout.h"

#include <string_view>

#include "render/FontAtlas.h"

namespace engine {

namespace {

// The next code point of UTF-8 text; malformed bytes read as themselves.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte gives the number of bytes that follow, and the mask below drops its length
    // bits. For E2 82 AC, extra is 2 and the mask 0x0F, so the value goes 0x2, 0x82, 0x20AC.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut short by the end of the text yields its lead byte alone, which keeps the loop
    // below inside the text.
    if (at + extra >= text.size())
        extra = 0;
    char32_t codepoint = extra ? lead & (0x3F >> extra) : lead;
    for (int i = 1; i <= extra; ++i)
        codepoint = (codepoint << 6) | (byte(at + i) & 0x3F);
    at += 1 + extra;
    return codepoint;
}

} // namespace

void TextLayout::Lay(const FontAtlas& font, const TextWidget& text, glm::vec2 rectMin,
                     glm::vec2 rectMax, std::vector<GlyphQuad>& out) {
    const float scale = text.FontSize / FontAtlas::BakeSize;
    chars_.clear();
    // The runs join one list before any line is broken, so a word may change colour midway and
    // still wrap whole.
    for (const TextRun& run : text.Runs())
        Decode(font, run.Text, text.RunColour(run), scale);
    Place(font, scale, text.Align, text.VerticalAlign, rectMin, rectMax, out);
}

void TextLayout::Lay(const FontAtlas& font, std::string_view text, const TextStyle& style,
                     glm::vec2 rectMin, glm::vec2 rectMax, std::vector<GlyphQuad>& out) {
    const float scale = style.FontSize / FontAtlas::BakeSize;
    chars_.clear();
    Decode(font, text, style.Colour, scale);
    Place(font, scale, style.Align, style.VerticalAlign, rectMin, rectMax, out);
}

void TextLayout::Place(const FontAtlas& font, float scale, TextAlign align,
                       TextVerticalAlign verticalAlign, glm::vec2 rectMin, glm::vec2 rectMax,
                       std::vector<GlyphQuad>& out) {
    BreakLines(rectMax.x - rectMin.x);
    if (lines_.empty())
        return;

    const float ascent = font.Ascent() * scale;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale;
    // The line gap counts only between lines: the last one adds just its ascent and descent.
    const float blockHeight =
        lineHeight * static_cast<float>(lines_.size() - 1) + ascent - font.Descent() * scale;
    float top = rectMax.y;
    // With y up, a block 40 high in a rectangle from 0 to 100 gets its top at 70 and its bottom at
    // 30.
    if (verticalAlign == TextVerticalAlign::Middle)
        top = (rectMin.y + rectMax.y + blockHeight) * 0.5f;
    else if (verticalAlign == TextVerticalAlign::Bottom)
        top = rectMin.y + blockHeight;

    float baseline = top - ascent;
    for (const Line& line : lines_) {
        float pen = rectMin.x;
        if (align == TextAlign::Center)
            pen = (rectMin.x + rectMax.x - line.Width) * 0.5f;
        else if (align == TextAlign::Right)
            pen = rectMax.x - line.Width;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const Char& c = chars_[i];
            const Glyph* glyph = font.Find(c.Codepoint);
            if (glyph && glyph->Visible) {
                const glm::vec2 origin(pen, baseline);
                out.push_back({origin + glyph->Min * scale, origin + glyph->Max * scale,
                               glyph->UvMin, glyph->UvMax, c.Colour});
            }
            // Invisible and missing glyphs move the pen too, which is how spaces take up room.
            pen += c.Advance;
        }
        baseline -= lineHeight;
    }
}

void TextLayout::Decode(const FontAtlas& font, std::string_view text, glm::vec4 colour,
                        float scale) {
    const Glyph* fallback = font.Find(U'?');
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codepoint = NextCodepoint(text, at);
        if (codepoint == U'\r')
            continue;
        if (codepoint == U'\n') {
            // A newline stays in the list as a mark for BreakLines; no line's range includes it.
            chars_.push_back({codepoint, colour, 0.0f});
            continue;
        }
        const Glyph* glyph = font.Find(codepoint);
        // The substitute is stored, not the original, because Place looks the glyph up again by
        // this code point. If the font lacks '?' as well, the character has no width and draws
        // nothing.
        const char32_t shown = glyph ? codepoint : U'?';
        if (!glyph)
            glyph = fallback;
        chars_.push_back({shown, colour, glyph ? glyph->Advance * scale : 0.0f});
    }
}

// Breaks greedily in one pass. With advances of 10 and a width of 50, "ab cdef" breaks at 'e': the
// first line is "ab", 20 wide, and the second starts again with "cd", 20 wide, before 'e' is
// added. A word with no space before it on its line runs over the edge unbroken.
void TextLayout::BreakLines(float maxWidth) {
    lines_.clear();
    if (chars_.empty())
        return;
    std::size_t begin = 0;
    std::size_t lastSpace = 0; // index of the last space in the line, 0 for none
    bool haveSpace = false;
    float width = 0.0f;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const Char& c = chars_[i];
        if (c.Codepoint == U'\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            haveSpace = false;
            continue;
        }
        if (c.Codepoint == U' ') {
            lastSpace = i;
            widthAtSpace = width;
            haveSpace = true;
        } else if (width + c.Advance > maxWidth && haveSpace) {
            // The word crossing the edge moves to a line of its own.
            lines_.push_back({begin, lastSpace, widthAtSpace});
            // The space broken at belongs to neither line.
            begin = lastSpace + 1;
            width = 0.0f;
            for (std::size_t j = begin; j < i; ++j)
                width += chars_[j].Advance;
            haveSpace = false;
        }
        width += c.Advance;
    }
    // The last line has no newline to close it; after a trailing newline it is an empty line that
    // still counts in the block's height.
    lines_.push_back({begin, chars_.size(), width});
}

} // namespace engine
