/*
 * Checks where the shader cache is looked for and when it counts as already built. The first test
 * sets the driver's environment variables for one case at a time and compares the folder found.
 * The second works on real folders in a temporary place: it writes the note that marks a cache as
 * built, then swaps the cache folder to see that the note no longer holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/ShaderWarmProcess.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope, putting back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may stop being
        // valid once the variable is set again.
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value means the variable must be absent during the scope, which differs from
        // being empty.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would put the old value back twice, the second time possibly over a newer one.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ShaderWarmProcess, FindsTheDriversShaderCacheAsTheDriverDoes) {
    struct Case {
        const char* What;
        const char* Folder;   // MESA_SHADER_CACHE_DIR
        const char* Disabled; // MESA_SHADER_CACHE_DISABLE
        const char* Xdg;      // XDG_CACHE_HOME
        std::optional<fs::path> Expected;
    };
    // The driver's own folder wins over the desktop's, and the switch wins over both: with "true"
    // or "1" no cache is found even though a folder is named.
    const Case cases[] = {
        {"its own folder", "/tmp/shaders", nullptr, "/tmp/xdg", "/tmp/shaders"},
        {"the desktop's cache folder", nullptr, nullptr, "/tmp/xdg", "/tmp/xdg"},
        {"switched off", "/tmp/shaders", "true", "/tmp/xdg", std::nullopt},
        {"switched off by number", nullptr, "1", "/tmp/xdg", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // All three variables are set or cleared in each case, so the machine's own settings
        // cannot leak in. They are restored at the end of each pass.
        const ScopedVariable folder("MESA_SHADER_CACHE_DIR", c.Folder);
        const ScopedVariable disabled("MESA_SHADER_CACHE_DISABLE", c.Disabled);
        const ScopedVariable xdg("XDG_CACHE_HOME", c.Xdg);
        const auto cache = ShaderWarmProcess::FindShaderCache();
        // Stops on a mismatch, so the expected path read below is known to exist.
        ASSERT_EQ(cache.has_value(), c.Expected.has_value());
        if (cache) {
            EXPECT_EQ(cache->Folder, *c.Expected / "mesa_shader_cache");
            // The note lies beside the cache and not in it: two levels under the base folder,
            // inside a folder of its own.
            EXPECT_EQ(cache->Note.parent_path().parent_path(), *c.Expected);
        }
    }
}

TEST(ShaderWarmProcess, ANoteHoldsForItsFolderOnlyNotANewOneAtTheSamePath) {
    const TempFolder temp("shader-note");
    const ShaderWarmProcess::ShaderCache cache{temp.Root / "mesa_shader_cache",
                                               temp.Root / "tidetown" / "shaders-built"};
    EXPECT_FALSE(ShaderWarmProcess::Built(cache)) << "no folder yet";
    fs::create_directories(cache.Folder);
    EXPECT_FALSE(ShaderWarmProcess::Built(cache)) << "no note yet";
    // The note's parent folder has not been created here, so NoteBuilt has to make it.
    ShaderWarmProcess::NoteBuilt(cache);
    EXPECT_TRUE(ShaderWarmProcess::Built(cache));
    // A cleared cache: the same path, a new folder (the old one kept aside, so the new one
    // cannot be given its number).
    fs::rename(cache.Folder, temp.Root / "old");
    fs::create_directories(cache.Folder);
    // The note itself is untouched by the swap; only the identity of the folder it speaks of has
    // changed.
    EXPECT_FALSE(ShaderWarmProcess::Built(cache));
}

} // namespace
