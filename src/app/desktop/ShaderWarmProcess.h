#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

// Runs the renderer's shader warm-up (engine::ShaderWarmup) in a child process with a display
// connection and an offscreen GL context of its own, while the game loads its content and opens
// its window. What the child builds reaches the window's context through the driver's shader
// cache. A process rather than a thread: it shares no memory map, so neither the driver's loading
// nor the builds' code pages make one side wait for the other, and nothing of the game is
// touched. Once it has built everything into a shader cache it leaves a note, and later starts
// with that cache leave the child out. Without a display or GLX it only costs the builds' time
// on another core; if it fails, the game never knows.
class ShaderWarmProcess {
public:
    // Forks at once, unless the process may run on one core only, the driver keeps no shader
    // cache or the child filled this one before: make it before any other thread starts.
    ShaderWarmProcess();
    // Ends the child if it still runs and waits for it.
    ~ShaderWarmProcess();
    ShaderWarmProcess(const ShaderWarmProcess&) = delete;
    ShaderWarmProcess& operator=(const ShaderWarmProcess&) = delete;

    // The driver's shader cache folder, and the note this game leaves beside it once the child
    // has built everything into that folder.
    struct ShaderCache {
        std::filesystem::path Folder;
        std::filesystem::path Note;
    };
    // Where the GL driver (Mesa) keeps its shader cache; none when it keeps none.
    static std::optional<ShaderCache> FindShaderCache();
    // Built into this very folder before (a new folder, even at the same path, is not).
    static bool Built(const ShaderCache& cache);
    static void NoteBuilt(const ShaderCache& cache);

private:
    [[noreturn]] static void RunChild(const ShaderCache& cache);
    // In a context of its own on a display connection of its own; false when none can be made.
    static bool WarmOffscreen();

    pid_t child_ = -1;
};
