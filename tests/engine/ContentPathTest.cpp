#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/TempFolder.h"
#include "platform/content/ContentPath.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(ContentPath, PathsStayInsideTheContentFolder) {
    const TempFolder folder("contentpath");
    const fs::path content = folder.Root / "content";
    folder.Write("content/pictures/coin.png", "png");
    folder.Write("secret.txt", "secret");
    folder.Write("content2/other.png", "png");
    fs::create_symlink(folder.Root / "secret.txt", content / "pictures" / "out.png");
    fs::create_symlink(content / "pictures" / "coin.png", content / "pictures" / "in.png");
    const struct {
        const char* Path;
        bool Inside;
    } cases[] = {
        {"pictures/coin.png", true},
        {"pictures/../pictures/coin.png", true},
        {"pictures/in.png", true},
        {"pictures/missing.png", true}, // inside; reading it fails later
        {"../secret.txt", false},
        {"pictures/../../secret.txt", false},
        {"../content2/other.png", false},
        {"/etc/passwd", false},
        {"pictures/out.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ContentPath::Inside(content, c.Path).has_value(), c.Inside);
    }
}
