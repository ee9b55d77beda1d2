#include "render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr unsigned char kOnEdge = 128;

// Rows of glyphs, left to right, top to bottom.
class ShelfPacker {
public:
    bool Place(int width, int height, int& x, int& y) {
        if (x_ + width > FontAtlas::AtlasSize) {
            x_ = 0;
            y_ += shelf_ + 1;
            shelf_ = 0;
        }
        if (y_ + height > FontAtlas::AtlasSize)
            return false;
        x = x_;
        y = y_;
        x_ += width + 1;
        shelf_ = std::max(shelf_, height);
        return true;
    }

private:
    int x_ = 0;
    int y_ = 0;
    int shelf_ = 0;
};

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.generic_string() + ": cannot read the font";
        return nullptr;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    if (!atlas->Bake(data, error)) {
        error = file.generic_string() + ": " + error;
        return nullptr;
    }
    return atlas;
}

bool FontAtlas::Bake(const std::vector<unsigned char>& font, std::string& error) {
    stbtt_fontinfo info;
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        error = "not a TrueType font";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    pixels_.assign(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0);
    ShelfPacker packer;
    const float distanceScale = static_cast<float>(kOnEdge) / static_cast<float>(Padding);
    for (char32_t codepoint = 32; codepoint < 256; ++codepoint) {
        if (codepoint >= 127 && codepoint < 160)
            continue;
        const int code = static_cast<int>(codepoint);
        if (!stbtt_FindGlyphIndex(&info, code))
            continue;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
        Glyph glyph;
        glyph.Advance = static_cast<float>(advance) * scale;
        int width = 0, height = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, code, Padding, kOnEdge,
                                                   distanceScale, &width, &height, &xoff, &yoff);
        int x = 0, y = 0;
        if (sdf && packer.Place(width, height, x, y)) {
            for (int row = 0; row < height; ++row)
                std::copy_n(sdf + row * width, width,
                            pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * AtlasSize + x);
            glyph.Visible = true;
            glyph.Min = {static_cast<float>(xoff), static_cast<float>(-(yoff + height))};
            glyph.Max = {static_cast<float>(xoff + width), static_cast<float>(-yoff)};
            glyph.UvMin = glm::vec2(x, y) / static_cast<float>(AtlasSize);
            glyph.UvMax = glm::vec2(x + width, y + height) / static_cast<float>(AtlasSize);
        }
        if (sdf)
            stbtt_FreeSDF(sdf, nullptr);
        glyphs_[codepoint] = glyph;
    }
    return true;
}

const Glyph* FontAtlas::Find(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

} // namespace engine
