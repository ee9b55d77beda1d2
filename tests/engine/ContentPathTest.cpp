/*
 * Builds small folder trees on disk and checks which paths count as inside a content folder and
 * what can be read through them. Resolving looks only at where a path leads, so a missing file
 * still passes; reading also demands an existing regular file within a byte limit. Each table runs
 * against one tree, which has to be complete before its first case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "helpers/TempFolder.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentPath.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(ContentPath, PathsStayInsideTheContentFolder) {
    const TempFolder folder("contentpath");
    const fs::path content = folder.Root / "content";
    folder.Write("content/pictures/coin.png", "png");
    folder.Write("secret.txt", "secret");
    // The name begins with the whole of "content", so a check that compared paths as plain text
    // prefixes would let "../content2/other.png" through.
    folder.Write("content2/other.png", "png");
    // Both links sit inside the folder and differ only in their target, so the answer has to come
    // from following them. Creating a link makes no parent folders, hence coin.png is written
    // first.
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

TEST(ContentFile, OnlyABoundedRegularFileInsideTheFolderIsRead) {
    const TempFolder folder("contentfile");
    const fs::path content = folder.Root / "content";
    folder.Write("content/fonts/font.ttf", "0123456789");
    folder.Write("secret.txt", "secret");
    fs::create_directories(content / "fonts" / "folder.ttf");
    // Without the pipe its case would fail with a misleading "file not found", so the test stops
    // here instead.
    ASSERT_EQ(::mkfifo((content / "fonts" / "pipe.ttf").c_str(), 0600), 0);
    fs::create_symlink("/dev/urandom", content / "fonts" / "random.ttf");
    fs::create_symlink(folder.Root / "secret.txt", content / "fonts" / "out.ttf");
    const struct {
        const char* Path;
        const char* Error; // empty: read
    } cases[] = {
        {"fonts/font.ttf", ""},
        {"fonts/folder.ttf", "not a regular file"},
        {"fonts/pipe.ttf", "not a regular file"},                // never waits for a writer
        {"fonts/random.ttf", "leads out of the content folder"}, // never read without end
        {"fonts/out.ttf", "leads out of the content folder"},
        {"fonts/missing.ttf", "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        std::string error;
        const auto bytes = ContentFile::ReadInside(content, c.Path, error);
        EXPECT_EQ(error, c.Error);
        // Bytes and message exclude each other: an empty expected error means there must be
        // content.
        EXPECT_EQ(bytes.has_value(), *c.Error == '\0');
    }
    std::string error;
    // The limit is inclusive: the file holds exactly 10 bytes, so 10 admits it and 9 refuses it.
    EXPECT_EQ(ContentFile::ReadInside(content, "fonts/font.ttf", error, 10), "0123456789");
    EXPECT_FALSE(ContentFile::ReadInside(content, "fonts/font.ttf", error, 9));
    EXPECT_EQ(error, "holds 10 bytes, more than the 9 a content file may");
    // A device named directly is no content file either.
    EXPECT_FALSE(ContentFile::Read("/dev/urandom", error));
    EXPECT_EQ(error, "not a regular file");
}
