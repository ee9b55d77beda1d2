/*
 * Reads, writes, samples and pads RGBA pictures whose rows are kept bottom-up. The PNG decoder and
 * writer work top-down, so both reading paths end in Decoded, which flips the rows, and WritePng
 * flips them back; framebuffer rows already come bottom first and are taken as they are. Failed
 * reads and writes come back as an empty optional or false, with the reason in error.
 */
#include "render/Image.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/content/ContentFile.h"
#include "render/Gl.h"

namespace engine {

namespace {

// Turns rows top-down into bottom-up or back.
std::vector<std::uint8_t> Flipped(const std::uint8_t* pixels, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(row * static_cast<std::size_t>(height));
    // Row y lands at height - 1 - y: of three rows, 0 goes to 2, 1 stays and 2 goes to 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(height - 1 - y),
                    pixels + row * static_cast<std::size_t>(y), row);
    return out;
}

// Takes over what the decoder returned (null: it failed, and says why).
std::optional<Image> Decoded(std::uint8_t* pixels, int width, int height,
                             const std::filesystem::path& file, std::string& error) {
    if (!pixels) {
        error = file.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Image image;
    image.Width = width;
    image.Height = height;
    image.Pixels = Flipped(pixels, width, height);
    // Flipped made its own copy, so the decoder's buffer is released here; without this each
    // picture read would leak it.
    stbi_image_free(pixels);
    return image;
}

} // namespace

glm::u8vec4 Image::At(int x, int y) const {
    // Outside the picture the answer is transparent black. Inside, whole rows are counted first:
    // in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return glm::u8vec4(0);
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 4;
    return {Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
}

namespace {

int PowerOfTwoAtLeast(int size) {
    // 100 gives 128, 128 stays 128, and 0 gives 1.
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

} // namespace

Image Image::PaddedToPowerOfTwo() const {
    Image padded;
    padded.Width = PowerOfTwoAtLeast(Width);
    padded.Height = PowerOfTwoAtLeast(Height);
    if (padded.Width == Width && padded.Height == Height)
        return *this;
    const std::size_t row = static_cast<std::size_t>(padded.Width) * 4;
    padded.Pixels.resize(row * static_cast<std::size_t>(padded.Height));
    for (int y = 0; y < padded.Height; ++y) {
        // 100 x 60 becomes 128 x 64: rows 60 to 63 copy row 59, and in each row columns 100 to 127
        // repeat pixel 99.
        const std::uint8_t* from =
            Pixels.data() + static_cast<std::size_t>(std::min(y, Height - 1)) * Width * 4;
        std::uint8_t* to = padded.Pixels.data() + row * static_cast<std::size_t>(y);
        std::memcpy(to, from, static_cast<std::size_t>(Width) * 4);
        for (int x = Width; x < padded.Width; ++x)
            std::memcpy(to + static_cast<std::size_t>(x) * 4, from + (Width - 1) * 4, 4);
    }
    return padded;
}

Image Image::FromFramebuffer(int width, int height) {
    Image image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // Rows must arrive without gaps, since Pixels has room for exactly width * 4 bytes a row; an
    // alignment of 8 would pad odd widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image;
}

std::optional<Image> Image::ReadPng(const std::filesystem::path& file, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::uint8_t* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    return Decoded(pixels, width, height, file, error);
}

std::optional<Image> Image::ReadContentPng(const std::filesystem::path& folder,
                                           const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = ContentFile::ReadInside(folder, path, error);
    if (!bytes) {
        if (error == "leads out of the content folder")
            error = "its path leads out of the content folder";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int size = static_cast<int>(bytes->size());
    // A small file may unpack to gigabytes; no picture of the game is near this.
    constexpr int MaxSide = 8192;
    // The header is checked before anything is decoded: at the limit the pixels already take 8192
    // * 8192 * 4 bytes, 256 MiB. If the header cannot be read, the decoder below gives its own
    // verdict.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
        (width > MaxSide || height > MaxSide)) {
        error = (folder / path).string() + ": " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels, more than " + std::to_string(MaxSide) +
                " a side";
        return std::nullopt;
    }
    std::uint8_t* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    return Decoded(pixels, width, height, folder / path, error);
}

bool Image::WritePng(const std::filesystem::path& file, std::string& error) const {
    const std::vector<std::uint8_t> topDown = Flipped(Pixels.data(), Width, Height);
    if (!stbi_write_png(file.c_str(), Width, Height, 4, topDown.data(), Width * 4)) {
        error = file.string() + ": cannot write the picture";
        return false;
    }
    return true;
}

} // namespace engine
