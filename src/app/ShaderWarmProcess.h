#pragma once

#include <sys/types.h>

// Runs the renderer's shader warm-up (engine::ShaderWarmup) in a child process with a display
// connection and an offscreen GL context of its own, while the game loads its content and opens
// its window. What the child builds reaches the window's context through the driver's shader
// cache. A process rather than a thread: it shares no memory map, so neither the driver's loading
// nor the builds' code pages make one side wait for the other, and nothing of the game is
// touched. Without a display, GLX or a shader cache it only costs the builds' time on another
// core; if it fails, the game never knows.
class ShaderWarmProcess {
public:
    // Forks at once, unless the process may run on one core only: make it before any other
    // thread starts.
    ShaderWarmProcess();
    // Ends the child if it still runs and waits for it.
    ~ShaderWarmProcess();
    ShaderWarmProcess(const ShaderWarmProcess&) = delete;
    ShaderWarmProcess& operator=(const ShaderWarmProcess&) = delete;

private:
    [[noreturn]] static void RunChild();
    // In a context of its own on a display connection of its own; false when none can be made.
    static bool WarmOffscreen();

    pid_t child_ = -1;
};
