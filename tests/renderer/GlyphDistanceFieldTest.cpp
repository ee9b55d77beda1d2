/*
 * Checks the engine's glyph distance fields against those of stb_truetype, which serve as the
 * reference. For each sample character both are made from the same font, scale and shape, then
 * compared first by box and then byte by byte. A space, which has no outline, must give no pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "render/FontAtlas.h"
#include "render/GlyphDistanceField.h"

using namespace engine;

namespace {

std::vector<unsigned char> ShippedFont() {
    std::ifstream in(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Straight lines, tight and wide curves, holes, composite glyphs, thin strokes, dots and the
// font's stray one-point contours (in u and the i with accents): the fast field keeps the exact
// one's box and every byte within a level.
TEST(GlyphDistanceField, MatchesTheFontLibrarysExactField) {
    // stbtt_InitFont keeps a pointer to these bytes instead of copying them, so the vector must
    // outlive every use of info.
    const std::vector<unsigned char> font = ShippedFont();
    ASSERT_FALSE(font.empty());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, font.data(), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, FontAtlas::BakeSize);
    // The outline itself has the value 128, and the value changes by 128 over the width of the
    // padding. With a padding of 8 that would be 16 levels per pixel, reaching 0 at 8 pixels
    // outside.
    const GlyphDistanceField::Shape shape{FontAtlas::Padding, 128,
                                          128.0f / static_cast<float>(FontAtlas::Padding)};
    for (const char32_t codepoint :
         {U'A', U'g', U'Q', U'@', U'&', U'%', U'8', U'e', U'W', U'i', U'.', U'|', U'$', U'\u00C5',
          U'\u00E9', U'\u00DF', U'\u00BE', U'u', U'\u00EC'}) {
        SCOPED_TRACE(static_cast<unsigned>(codepoint));
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        // Index 0 means the font lacks the character, and the comparison would then be made on the
        // missing-glyph shape.
        ASSERT_NE(glyph, 0);
        int width = 0, height = 0, x = 0, y = 0;
        unsigned char* exact = stbtt_GetGlyphSDF(&info, scale, glyph, shape.Padding, shape.OnEdge,
                                                 shape.DistanceScale, &width, &height, &x, &y);
        ASSERT_NE(exact, nullptr);
        const GlyphDistanceField field = GlyphDistanceField::Make(info, glyph, scale, shape);
        EXPECT_EQ(field.Width, width);
        EXPECT_EQ(field.Height, height);
        EXPECT_EQ(field.OffsetX, x);
        EXPECT_EQ(field.OffsetY, y);
        // The reference holds width times height bytes, so the loop may index it only when the
        // sizes agree. A mismatch is recorded without leaving the test, so the reference is still
        // freed.
        if (field.Pixels.size() == static_cast<std::size_t>(width) * height) {
            // Keeps the largest difference, so a bad glyph reports one figure and not a failure
            // for each pixel.
            int worst = 0;
            for (std::size_t i = 0; i < field.Pixels.size(); ++i)
                worst = std::max(worst, std::abs(int{field.Pixels[i]} - int{exact[i]}));
            EXPECT_LE(worst, 1);
        } else {
            ADD_FAILURE() << "the field has " << field.Pixels.size() << " bytes";
        }
        stbtt_FreeSDF(exact, nullptr);
    }
    EXPECT_TRUE(GlyphDistanceField::Make(info, stbtt_FindGlyphIndex(&info, ' '), scale, shape)
                    .Pixels.empty());
}
