#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA picture with rows stored bottom-up, so At(x, y) uses screen coordinates (origin at
// the bottom-left corner) like the rest of the engine.
class Image {
public:
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // RGBA, bottom row first

    glm::u8vec4 At(int x, int y) const;

    // This picture in the bottom-left corner of the smallest power-of-two size that holds it,
    // its last column and row repeated into the rest, so filtering at its edges reads what
    // clamping to them would.
    Image PaddedToPowerOfTwo() const;

    // Reads the current GL framebuffer's colour.
    static Image FromFramebuffer(int width, int height);
    // Returns nothing and sets error when the file cannot be read as a picture.
    static std::optional<Image> ReadPng(const std::filesystem::path& file, std::string& error);
    // A picture content names by its path under the content folder; a path leading out of the
    // folder (absolute, "..", a link) is refused like an unreadable file.
    static std::optional<Image> ReadContentPng(const std::filesystem::path& folder,
                                               const std::string& path, std::string& error);
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

} // namespace engine
