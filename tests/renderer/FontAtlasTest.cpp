/*
 * Offers damaged fonts and unsuitable files to the font and picture loaders and checks that each
 * is refused with the expected reason. Both tests take the shipped font's bytes and work on copies
 * in a temporary folder, so the real content stays untouched. The first loads by direct path and
 * finishes with an intact copy, which shows that the damage causes the refusals. The second goes
 * through the loaders that take a content folder and a relative path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "helpers/TempFolder.h"
#include "render/FontAtlas.h"
#include "render/Image.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ShippedFont() {
    // Binary mode keeps the bytes exact. If the file cannot be opened the result is an empty
    // string.
    std::ifstream in(fs::path(TIDETOWN_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets a big-endian 32-bit value, as the font's tables hold them.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    // The highest byte goes first: 0x00012345 is stored as 00 01 23 45. The four bytes from at
    // must already exist in the string.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

} // namespace

// The rasteriser trusts every offset in a font, so a damaged one is refused before it reads it.
TEST(FontAtlas, ADamagedFontIsRefusedBeforeItIsRead) {
    const std::string font = ShippedFont();
    // Stops here if the font was not read, since the cuts below only mean something on a file far
    // longer than 1,000 bytes.
    ASSERT_GT(font.size(), 100000u);
    std::string tableOut = font;
    // A TrueType file starts with a 12-byte header followed by table records, each holding a tag,
    // a checksum, an offset and a length of four bytes. The first offset is therefore at byte 20,
    // and pointing it at the file's size leaves no room for the table.
    Put32(tableOut, 12 + 8, static_cast<std::uint32_t>(font.size())); // first table's offset
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Error;
    } cases[] = {
        {"empty", "", "not a TrueType font (too short)"},
        {"cut to 1,000 bytes", font.substr(0, 1000),
         "cut short or damaged (a table lies past the end)"},
        {"cut to half", font.substr(0, font.size() / 2),
         "cut short or damaged (a table lies past the end)"},
        {"a table beyond the end", tableOut, "cut short or damaged (a table lies past the end)"},
        {"not a font", std::string(4096, 'x'), "not a TrueType font"},
    };
    const TempFolder folder("font");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = folder.Root / "font.ttf";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.Bytes;
        std::string error;
        EXPECT_EQ(FontAtlas::Load(file, error), nullptr);
        EXPECT_EQ(error, file.generic_string() + ": " + c.Error);
    }
    const fs::path whole = folder.Root / "whole.ttf";
    std::ofstream(whole, std::ios::binary) << font;
    std::string error;
    EXPECT_NE(FontAtlas::Load(whole, error), nullptr) << error;
}

// A reader opening a pipe without a writer would block, and /dev/urandom never ends, so these
// cases would hang a loader that read first and checked later.
TEST(FontAtlas, AFontOrPictureThatIsNoPlainFileInsideTheContentIsRefusedAtOnce) {
    const TempFolder folder("fontfiles");
    // Lies beside the content folders, not in them, so the last case links to a perfectly good
    // font and only its location can be the reason for refusal.
    folder.Write("outside/font.ttf", ShippedFont());
    const struct {
        const char* Name;
        void (*Make)(const fs::path& file, const fs::path& outside);
        const char* Reason;
    } cases[] = {
        {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directories(file); },
         "not a regular file"},
        {"a pipe",
         [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to an endless device",
         [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/urandom", file); },
         "leads out of the content folder"},
        {"a link out of the content",
         [](const fs::path& file, const fs::path& outside) {
             fs::create_symlink(outside / "font.ttf", file);
         },
         "leads out of the content folder"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new folder, content0, content1 and so on, because making a pipe or link
        // fails where a file of that name already exists.
        const fs::path content = folder.Root / ("content" + std::to_string(n++));
        fs::create_directories(content / "fonts");
        fs::create_directories(content / "pictures");
        c.Make(content / "fonts/DejaVuSans.ttf", folder.Root / "outside");
        c.Make(content / "pictures/coin.png", folder.Root / "outside");
        std::string error;
        EXPECT_EQ(FontAtlas::LoadContent(content, "fonts/DejaVuSans.ttf", error), nullptr);
        EXPECT_EQ(error, (content / "fonts/DejaVuSans.ttf").generic_string() +
                             ": cannot read the font: " + c.Reason);
        // Both loaders give the same reason, so a message left over from the font would satisfy
        // the search below.
        error.clear();
        EXPECT_FALSE(Image::ReadContentPng(content, "pictures/coin.png", error));
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
}
