#pragma once

#include <cstdint>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// One glyph's signed distance field as the font atlas stores it: a byte a pixel, OnEdge on the
// outline, rising by DistanceScale for each pixel inwards and falling as much outwards. The
// outline is cut into pieces straight to within a hundredth of a pixel; each piece only visits
// the pixels within reach of it (further out the bytes are 0 or 255 anyway), and the inside is
// found a row at a time. That gives the font library's exact field (stbtt_GetGlyphSDF) to
// within a level, many times faster.
class GlyphDistanceField {
public:
    struct Shape {
        int Padding = 0;            // pixels of field around the glyph's box
        std::uint8_t OnEdge = 128;  // the byte on the outline
        float DistanceScale = 0.0f; // bytes a pixel
    };

    int Width = 0;
    int Height = 0;
    // The top-left pixel's corner from the pen, in pixels with y down, as the font library's
    // glyph boxes are given.
    int OffsetX = 0;
    int OffsetY = 0;
    std::vector<std::uint8_t> Pixels; // rows top-down

    // Empty (no pixels) for a glyph without an outline, such as a space.
    static GlyphDistanceField Make(const stbtt_fontinfo& font, int glyph, float scale,
                                   const Shape& shape);
};

} // namespace engine
