/*
 * Lays out short texts with a real font and checks where the glyph quads land. The font is loaded
 * once for the suite, Lay turns a widget and a rectangle into quads, and Low and High reduce those
 * to the bounds that the tests compare. The y axis points up, so a later line has smaller y
 * values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <glm/common.hpp>

#include "platform/interface/TextWidget.h"
#include "render/FontAtlas.h"
#include "render/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = FontAtlas::Load(
            std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf", error);
        ASSERT_TRUE(font) << error;
    }
    static void TearDownTestSuite() { font.reset(); }

    std::vector<GlyphQuad> Lay(const TextWidget& text, glm::vec2 min, glm::vec2 max) {
        std::vector<GlyphQuad> out;
        layout.Lay(*font, text, min, max, out);
        return out;
    }

    // Shared by the tests of the suite and released after the last one, while each test gets a
    // TextLayout of its own.
    static inline std::unique_ptr<FontAtlas> font;
    TextLayout layout;
};

// Starts from a huge value that any real corner undercuts. Without quads it returns that value, so
// callers check the count first or lay out text known to have glyphs.
glm::vec2 Low(const std::vector<GlyphQuad>& quads) {
    glm::vec2 low(1e9f);
    for (const GlyphQuad& quad : quads)
        low = glm::min(low, quad.Min);
    return low;
}

glm::vec2 High(const std::vector<GlyphQuad>& quads) {
    glm::vec2 high(-1e9f);
    for (const GlyphQuad& quad : quads)
        high = glm::max(high, quad.Max);
    return high;
}

} // namespace

TEST_F(TextLayoutTest, AlignsInsideTheRectangleAndScalesWithTheFontSize) {
    TextWidget text;
    text.Text = "Harbour";
    text.FontSize = 40.0f;
    const glm::vec2 min(-200.0f, -50.0f), max(200.0f, 50.0f);
    struct Case {
        TextAlign Align;
        TextVerticalAlign Vertical;
    };
    for (const Case c : {Case{TextAlign::Left, TextVerticalAlign::Top},
                         Case{TextAlign::Center, TextVerticalAlign::Middle},
                         Case{TextAlign::Right, TextVerticalAlign::Bottom}}) {
        text.Align = c.Align;
        text.VerticalAlign = c.Vertical;
        const auto quads = Lay(text, min, max);
        ASSERT_EQ(quads.size(), 7u);
        const glm::vec2 low = Low(quads), high = High(quads);
        // Distance fields reach a few pixels past the outline; allow for them.
        const float pad = FontAtlas::Padding * text.FontSize / FontAtlas::BakeSize + 1.0f;
        if (c.Align == TextAlign::Left) {
            EXPECT_NEAR(low.x, min.x, pad);
        }
        if (c.Align == TextAlign::Right) {
            EXPECT_NEAR(high.x, max.x, pad);
        }
        if (c.Align == TextAlign::Center) {
            // The rectangle runs from -200 to 200, so for centred text the left and right bounds
            // cancel out.
            EXPECT_NEAR(low.x + high.x, 0.0f, pad); // centred by advances, not ink
        }
        if (c.Vertical == TextVerticalAlign::Top) {
            EXPECT_NEAR(high.y, max.y, text.FontSize * 0.3f + pad);
        }
        if (c.Vertical == TextVerticalAlign::Bottom) {
            EXPECT_NEAR(low.y, min.y, text.FontSize * 0.3f + pad);
        }
        EXPECT_LE(high.y - low.y, text.FontSize + 2 * pad);
    }
    text.FontSize = 80.0f;
    text.Align = TextAlign::Center;
    const auto big = Lay(text, min, max);
    text.FontSize = 40.0f;
    const auto small = Lay(text, min, max);
    // Twice the font size must give about twice the width, within 8 units.
    EXPECT_NEAR((High(big) - Low(big)).x, 2.0f * (High(small) - Low(small)).x, 8.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndNewlinesAndColoursRuns) {
    TextWidget text;
    text.FontSize = 30.0f;
    text.Align = TextAlign::Left;
    text.Text = "one two <color=#FF0000>three</color>\nfour";
    const auto wide = Lay(text, {0.0f, -100.0f}, {1000.0f, 100.0f});
    // 3 + 3 + 5 + 4 letters: spaces, the newline and the colour tags produce no quads. So quad 6
    // is the "t" of "three" and quad 11 the "f" of "four".
    ASSERT_EQ(wide.size(), 15u);
    // The newline starts a second line below the first.
    EXPECT_LT(wide[11].Max.y, wide[0].Min.y + 5.0f);
    EXPECT_EQ(wide[6].Colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(wide[0].Colour, text.Colour);

    // Narrow: each word on a line of its own, every line starting at the left edge.
    const auto narrow = Lay(text, {0.0f, -100.0f}, {70.0f, 100.0f});
    ASSERT_EQ(narrow.size(), 15u);
    // The index of each word's first letter, in the same count.
    const int starts[] = {0, 3, 6, 11};
    for (int i = 1; i < 4; ++i) {
        EXPECT_LT(narrow[starts[i]].Max.y, narrow[starts[i - 1]].Max.y - 20.0f) << "line " << i;
        EXPECT_NEAR(narrow[starts[i]].Min.x, narrow[0].Min.x, 4.0f) << "line " << i;
    }
}
