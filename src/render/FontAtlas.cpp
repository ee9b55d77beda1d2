/*
 * Turns a TrueType font into one square image of glyph distance fields, with the measurements
 * needed to lay out and draw each character. The bytes go from a file through FontCheck, which
 * must accept them before stb_truetype sees them, and then to Bake, which measures, rasterises and
 * packs one glyph at a time. The loaders return null and an error naming the file when any stage
 * fails. After that, Find only looks up what was baked.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/content/ContentFile.h"
#include "render/GlyphDistanceField.h"

namespace engine {

namespace {

// Rows of glyphs, left to right, top to bottom.
class ShelfPacker {
public:
    // Gives the top-left corner of a free area, or false when it would pass the bottom edge. One
    // pixel is left between neighbours and between rows: a 10x12 area followed by an 8x15 one, on
    // the same row, go to (0, 0) and (11, 0), and the next row starts at y = 16, below the taller
    // one.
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

// A font file is checked whole before the rasteriser reads it: the rasteriser trusts every
// offset and count it finds, so a cut or damaged file would make it read outside the data.
class FontCheck {
public:
    explicit FontCheck(const std::vector<unsigned char>& data) : data_(data) {}

    // Empty when the font is whole and sound; otherwise what is wrong.
    std::string Problem() {
        // The order matters: CheckTables fills tables_ for the rest, and CheckMetrics sets the
        // glyph count and offset width that CheckGlyphs depends on. The first failure ends the
        // check.
        try {
            CheckTables();
            CheckMetrics();
            CheckCharacterMap();
            CheckGlyphs();
        } catch (const Broken& broken) {
            return broken.What;
        }
        return {};
    }

private:
    // Carries a failure's text out of any depth of nested checks to Problem, which turns it into a
    // plain return value.
    struct Broken {
        std::string What;
    };
    // A range of bytes, with Offset counted from the start of the file. CheckGlyph also uses it
    // for the bytes of a single glyph.
    struct Table {
        std::size_t Offset = 0;
        std::size_t Length = 0;
    };

    [[noreturn]] static void Fail(std::string what) { throw Broken{std::move(what)}; }

    // Compares by subtraction because offset + length could wrap round and look small. With 100
    // bytes, offset 90 and length 20, only 10 remain, so it fails.
    void Need(std::size_t offset, std::size_t length, const char* what) const {
        if (offset > data_.size() || length > data_.size() - offset)
            Fail(std::string("cut short or damaged (") + what + " lies past the end)");
    }
    std::uint32_t U8(std::size_t at) const {
        Need(at, 1, "a value");
        return data_[at];
    }
    // Font numbers are stored high byte first: bytes 1 and 2 read as 258.
    std::uint32_t U16(std::size_t at) const {
        Need(at, 2, "a value");
        return static_cast<std::uint32_t>(data_[at]) << 8 | data_[at + 1];
    }
    std::int32_t S16(std::size_t at) const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16(at)));
    }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }

    // Inside a table: the read must stay within its length as well as the file.
    void NeedIn(const Table& table, std::size_t offset, std::size_t length,
                const char* what) const {
        // The offset counts from the table's start, not the file's. CheckTables has already placed
        // whole tables inside the file, so staying within the table is enough.
        if (offset > table.Length || length > table.Length - offset)
            Fail(std::string("damaged (") + what + " runs past its table)");
    }

    // The reference stays good while checking goes on, since map entries do not move and tables_
    // is only filled in CheckTables.
    const Table& Required(const char* tag) const {
        const auto it = tables_.find(tag);
        if (it == tables_.end())
            Fail(std::string("not a TrueType font (no '") + tag + "' table)");
        return it->second;
    }

    void CheckTables() {
        if (data_.size() < 12)
            Fail("not a TrueType font (too short)");
        const std::uint32_t version = U32(0);
        if (version != 0x00010000u && version != 0x74727565u) // 1.0 or 'true'
            Fail("not a TrueType font");
        const std::uint32_t count = U16(4);
        // Covers all 16-byte entries at once, so the tag can be read below through a raw pointer.
        Need(12, static_cast<std::size_t>(count) * 16, "the table directory");
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + static_cast<std::size_t>(i) * 16;
            const std::string tag(reinterpret_cast<const char*>(&data_[entry]), 4);
            const Table table{U32(entry + 8), U32(entry + 12)};
            Need(table.Offset, table.Length, "a table");
            tables_[tag] = table;
        }
        // Requiring loca and glyf limits fonts to those with TrueType outlines.
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            Required(tag);
    }

    void CheckMetrics() {
        const Table& head = Required("head");
        NeedIn(head, 0, 54, "the header");
        // Selects 4-byte or 2-byte entries in loca, for GlyphOffset and for the size check in
        // CheckGlyphs.
        longOffsets_ = S16(head.Offset + 50) != 0;
        if (S16(head.Offset + 50) > 1)
            Fail("damaged (unknown glyph offset format)");
        const Table& maxp = Required("maxp");
        NeedIn(maxp, 0, 6, "the glyph count");
        glyphCount_ = U16(maxp.Offset + 4);
        const Table& hhea = Required("hhea");
        NeedIn(hhea, 0, 36, "the horizontal header");
        const std::uint32_t metrics = U16(hhea.Offset + 34);
        if (metrics == 0 || metrics > glyphCount_)
            Fail("damaged (horizontal metrics do not match the glyphs)");
        // The first glyphs have an advance and a bearing (4 bytes), the rest a bearing only (2
        // bytes). For 100 glyphs and 90 full entries that is 360 + 20 = 380 bytes. The test above
        // keeps the subtraction from going below zero.
        NeedIn(Required("hmtx"), 0, 4 * metrics + 2 * (glyphCount_ - metrics),
               "the horizontal metrics");
    }

    void CheckCharacterMap() {
        const Table& cmap = Required("cmap");
        NeedIn(cmap, 0, 4, "the character map");
        const std::uint32_t count = U16(cmap.Offset + 2);
        NeedIn(cmap, 4, static_cast<std::size_t>(count) * 8, "the character map");
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = cmap.Offset + 4 + static_cast<std::size_t>(i) * 8;
            // The offset in the last four bytes of an entry counts from the start of cmap.
            CheckSubtable(cmap, U32(at + 4));
        }
    }

    void CheckSubtable(const Table& cmap, std::size_t offset) {
        NeedIn(cmap, offset, 4, "a character map");
        const std::size_t at = cmap.Offset + offset;
        const std::uint32_t format = U16(at);
        if (format == 0) {
            NeedIn(cmap, offset, 6 + 256, "a character map");
        } else if (format == 4) {
            NeedIn(cmap, offset, 14, "a character map");
            // The field holds twice the number of segments.
            const std::size_t segments = U16(at + 6) / 2;
            // A 14-byte header, four 2-byte arrays with one value per segment, and 2 bytes of
            // padding after the first array: 3 segments need 40 bytes.
            const std::size_t length = 16 + segments * 8;
            NeedIn(cmap, offset, length, "a character map");
            // Each range's glyph list must lie inside the table.
            for (std::size_t s = 0; s < segments; ++s) {
                const std::size_t end = U16(at + 14 + s * 2);
                const std::size_t start = U16(at + 16 + segments * 2 + s * 2);
                const std::size_t rangeAt = at + 16 + segments * 6 + s * 2;
                const std::size_t range = U16(rangeAt);
                // Zero means that the glyph is computed without a list. A reversed range covers no
                // characters, and would make end - start wrap.
                if (range == 0 || start > end)
                    continue;
                // The range offset counts from the place where it is itself stored. If that is
                // byte 60 of the table, with offset 8 and characters 65 to 70, the last glyph
                // number is at 60 + 8 + 10 = 78.
                const std::size_t last = rangeAt - cmap.Offset + range + (end - start) * 2;
                NeedIn(cmap, last, 2, "a character map's glyph list");
            }
        } else if (format == 6) {
            NeedIn(cmap, offset, 10, "a character map");
            NeedIn(cmap, offset + 10, U16(at + 8) * std::size_t{2}, "a character map");
        } else if (format == 12 || format == 13) {
            NeedIn(cmap, offset, 16, "a character map");
            // The count is a full 32-bit value, so it is widened before multiplying: with a 64-bit
            // size_t the product cannot wrap.
            NeedIn(cmap, offset + 16, U32(at + 12) * std::size_t{12}, "a character map");
        }
        // Other formats are skipped by the rasteriser.
    }

    std::size_t GlyphOffset(std::size_t glyph) const {
        const Table& loca = Required("loca");
        // The short form stores half the offset, so 300 means byte 600.
        return longOffsets_ ? U32(loca.Offset + glyph * 4) : U16(loca.Offset + glyph * 2) * 2u;
    }

    void CheckGlyphs() {
        const Table& loca = Required("loca");
        // There is one offset more than there are glyphs, because a glyph ends where the next
        // begins. This lets CheckGlyph ask for glyph + 1 even on the last one.
        NeedIn(loca, 0, (glyphCount_ + std::size_t{1}) * (longOffsets_ ? 4 : 2),
               "the glyph offsets");
        const Table& glyf = Required("glyf");
        std::vector<int> depth(glyphCount_, -1); // of composite nesting, -2 while being checked
        for (std::size_t glyph = 0; glyph < glyphCount_; ++glyph)
            CheckGlyph(glyf, glyph, depth, 0);
    }

    // Composite glyphs are drawn by recursion, so their nesting is bounded.
    static constexpr int kDeepestNesting = 8;

    // Returns how many levels of composites lie in this glyph: 0 for an outline or an empty glyph,
    // 1 for a composite of outlines. level is how many composites led here. The depth list keeps
    // each result, so a part shared by many glyphs is examined once.
    int CheckGlyph(const Table& glyf, std::size_t glyph, std::vector<int>& depth, int level) const {
        if (level > kDeepestNesting)
            Fail("damaged (glyphs nest too deep)");
        // If glyph 5 uses 7 and 7 uses 5, the second arrival at 5 finds its mark still set and
        // stops here instead of recursing for ever.
        if (depth[glyph] == -2)
            Fail("damaged (a glyph is made of itself)");
        if (depth[glyph] >= 0)
            return depth[glyph];
        const std::size_t start = GlyphOffset(glyph);
        const std::size_t end = GlyphOffset(glyph + 1);
        // Must come before the subtraction below, which would wrap to a huge length.
        if (end < start)
            Fail("damaged (glyph offsets go backwards)");
        NeedIn(glyf, start, end - start, "a glyph");
        depth[glyph] = 0;
        if (end == start)
            return 0; // an empty glyph, such as a space
        const Table within{glyf.Offset + start, end - start};
        NeedIn(within, 0, 10, "a glyph");
        // A negative count marks a composite; zero or more is an outline.
        const std::int32_t contours = S16(within.Offset);
        if (contours >= 0) {
            CheckOutline(within, static_cast<std::size_t>(contours));
            return 0;
        }
        depth[glyph] = -2;
        const int parts = CheckComposite(glyf, within, depth, level);
        // A part already measured returns at once, so the test on entry misses the levels beneath
        // it. At level 6, a part of depth 2 gives 3 here, and 6 + 3 = 9 is over the limit of 8.
        if (level + parts > kDeepestNesting)
            Fail("damaged (glyphs nest too deep)");
        depth[glyph] = parts;
        return parts;
    }

    // Walks the outline in its stored order: contour ends, instructions, flags, then x and y
    // coordinates. Coordinate sizes depend on the flags, so the total is known only after all
    // flags are read.
    void CheckOutline(const Table& glyph, std::size_t contours) const {
        if (contours == 0)
            return; // nothing the rasteriser reads
        std::size_t at = 10;
        NeedIn(glyph, at, contours * 2 + 2, "a glyph outline");
        std::size_t points = 0;
        for (std::size_t c = 0; c < contours; ++c) {
            // Each contour stores the index of its last point, so adding one gives the points so
            // far: 3 and 7 become 4 and 8.
            const std::size_t last = U16(glyph.Offset + at + c * 2) + std::size_t{1};
            if (last < points)
                Fail("damaged (a glyph's contours go backwards)");
            points = last;
        }
        at += contours * 2;
        // Skips the length field and the instructions. A length that leads past the glyph is
        // caught by the checks that follow.
        at += 2 + U16(glyph.Offset + at); // instructions
        std::size_t xBytes = 0;
        std::size_t read = 0;
        std::size_t flagsAt = at;
        for (std::size_t point = 0; point < points;) {
            NeedIn(glyph, flagsAt, 1, "a glyph outline");
            const std::uint32_t flags = U8(glyph.Offset + flagsAt++);
            std::size_t repeat = 1;
            // Bit 8 says that the next byte tells how many more points share these flags.
            if (flags & 8) {
                NeedIn(glyph, flagsAt, 1, "a glyph outline");
                repeat += U8(glyph.Offset + flagsAt++);
            }
            // A repeat that runs past the last point counts only for the points left.
            repeat = std::min(repeat, points - point);
            // A coordinate takes 1 byte when short, none when it repeats the previous one,
            // otherwise 2. Flags of 18 (2 + 16) over three points add 3 bytes for x and 6 for y,
            // which is counted in read.
            xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            read += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            point += repeat;
        }
        NeedIn(glyph, flagsAt, xBytes + read, "a glyph outline");
    }

    // Goes through the list of parts and returns one more than the deepest of them.
    int CheckComposite(const Table& glyf, const Table& glyph, std::vector<int>& depth,
                       int level) const {
        std::size_t at = 10;
        int deepest = 0;
        for (bool more = true; more;) {
            NeedIn(glyph, at, 4, "a composite glyph");
            const std::uint32_t flags = U16(glyph.Offset + at);
            const std::size_t part = U16(glyph.Offset + at + 2);
            if (part >= glyphCount_)
                Fail("damaged (a composite glyph names a glyph that is not there)");
            // The arguments take 4 bytes or 2, then a scale takes 2, 4, 8 or none. Flags 1 and 8
            // together make a record of 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            NeedIn(glyph, 0, at, "a composite glyph");
            deepest = std::max(deepest, CheckGlyph(glyf, part, depth, level + 1) + 1);
            // Every round moves at least 6 bytes on, so a list without an end runs into the length
            // check and the loop stops.
            more = (flags & 32) != 0;
        }
        return deepest;
    }

    // Not a copy: the bytes must outlive the check.
    const std::vector<unsigned char>& data_;
    std::map<std::string, Table> tables_;
    bool longOffsets_ = false;
    std::size_t glyphCount_ = 0;
};

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    // The read finishes before FromBytes starts, so error already holds the reason when there are
    // no bytes.
    return FromBytes(engine::ContentFile::Read(file, error), file, error);
}

std::unique_ptr<FontAtlas> FontAtlas::LoadContent(const std::filesystem::path& folder,
                                                  const std::filesystem::path& relative,
                                                  std::string& error) {
    return FromBytes(engine::ContentFile::ReadInside(folder, relative, error), folder / relative,
                     error);
}

std::unique_ptr<FontAtlas> FontAtlas::FromBytes(const std::optional<std::string>& bytes,
                                                const std::filesystem::path& file,
                                                std::string& error) {
    if (!bytes) {
        error = file.generic_string() + ": cannot read the font: " + error;
        return nullptr;
    }
    const std::vector<unsigned char> data(bytes->begin(), bytes->end());
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    // A failed bake drops the half-filled atlas with the pointer, so callers get a complete one or
    // null.
    if (!atlas->Bake(data, error)) {
        error = file.generic_string() + ": " + error;
        return nullptr;
    }
    return atlas;
}

bool FontAtlas::Bake(const std::vector<unsigned char>& font, std::string& error) {
    if (std::string problem = FontCheck(font).Problem(); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    stbtt_fontinfo info;
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        error = "not a TrueType font";
        return false;
    }
    // Maps the font's full height to BakeSize pixels: with ascent 1500 and descent -500, one font
    // unit becomes BakeSize / 2000 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    pixels_.assign(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0);
    ShelfPacker packer;
    // The last value times Padding gives OnEdge, so a field falling at that rate per pixel reaches
    // zero just as the padding ends.
    const GlyphDistanceField::Shape shape{Padding, OnEdge,
                                          static_cast<float>(OnEdge) / static_cast<float>(Padding)};
    for (char32_t codepoint = 32; codepoint < 256; ++codepoint) {
        // Codes 127 to 159 are control characters with nothing to draw.
        if (codepoint >= 127 && codepoint < 160)
            continue;
        const int code = static_cast<int>(codepoint);
        const int index = stbtt_FindGlyphIndex(&info, code);
        // Index 0 means that the font lacks the character. It is left out, and Find returns null
        // for it.
        if (!index)
            continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        Glyph glyph;
        glyph.Advance = static_cast<float>(advance) * scale;
        const GlyphDistanceField sdf = GlyphDistanceField::Make(info, index, scale, shape);
        const int width = sdf.Width, height = sdf.Height;
        int x = 0, y = 0;
        // Only a glyph with pixels takes up room. One without them, such as a space, or one that
        // no longer fits is still stored below, so its advance keeps text spacing right.
        if (!sdf.Pixels.empty() && packer.Place(width, height, x, y)) {
            for (int row = 0; row < height; ++row)
                std::copy_n(sdf.Pixels.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                            pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * AtlasSize + x);
            glyph.Visible = true;
            // Field offsets run downward and glyph boxes upward, so the signs turn and top and
            // bottom swap. OffsetY -20 with height 24 gives a box from -4 to 20 around the
            // baseline.
            glyph.Min = {static_cast<float>(sdf.OffsetX),
                         static_cast<float>(-(sdf.OffsetY + height))};
            glyph.Max = {static_cast<float>(sdf.OffsetX + width), static_cast<float>(-sdf.OffsetY)};
            // Texture positions are fractions of the atlas. Image rows run downward, so UvMin.y
            // belongs to the box's upper edge, Max.y.
            glyph.UvMin = glm::vec2(x, y) / static_cast<float>(AtlasSize);
            glyph.UvMax = glm::vec2(x + width, y + height) / static_cast<float>(AtlasSize);
        }
        glyphs_[codepoint] = glyph;
    }
    return true;
}

// The pointer leads into this atlas and must not be used after it is gone.
const Glyph* FontAtlas::Find(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

} // namespace engine
