#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One character of the atlas. Boxes are in baked pixels relative to the pen on the baseline,
// y up; UVs address the atlas with v = 0 on its first row.
struct Glyph {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f}; // top-left
    glm::vec2 UvMax{0.0f}; // bottom-right
    float Advance = 0.0f;
    bool Visible = false; // false for spaces
};

// A font baked once as signed distance fields, so text stays sharp at any size: each glyph
// stores the distance to its outline, and the shader cuts the edge at whatever scale it is
// drawn. Holds printable ASCII and Latin-1.
class FontAtlas {
public:
    static constexpr float BakeSize = 48.0f; // pixel height (ascent to descent) of the bake
    static constexpr int Padding = 6;        // distance field reach outside the outline
    static constexpr int AtlasSize = 1024;
    static constexpr int OnEdge = 128; // the byte on the outline
    // How much the field rises a texel inwards, read as 0..1 the way a shader samples it.
    static constexpr float FieldPerTexel = static_cast<float>(OnEdge) / Padding / 255.0f;

    // Null (with error set) when the file cannot be read as a font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string& error);
    // The font at relative inside the content folder: a regular file there (links resolved) of
    // bounded size, as every content file.
    static std::unique_ptr<FontAtlas> LoadContent(const std::filesystem::path& folder,
                                                  const std::filesystem::path& relative,
                                                  std::string& error);

    // Null when the atlas has no such character.
    const Glyph* Find(char32_t codepoint) const;
    float Ascent() const { return ascent_; }   // baked pixels above the baseline
    float Descent() const { return descent_; } // below the baseline (negative)
    float LineGap() const { return lineGap_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; } // one byte a texel

private:
    static std::unique_ptr<FontAtlas> FromBytes(const std::optional<std::string>& bytes,
                                                const std::filesystem::path& file,
                                                std::string& error);
    FontAtlas() = default;
    bool Bake(const std::vector<unsigned char>& font, std::string& error);

    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

} // namespace engine
