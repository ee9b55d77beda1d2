#include "app/desktop/ShaderWarmProcess.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "render/ShaderWarmup.h"

namespace {

namespace fs = std::filesystem;

// As the window asks for: the copy to the window is built for the window's colour format.
constexpr int kConfig[] = {GLX_DRAWABLE_TYPE,
                           GLX_WINDOW_BIT,
                           GLX_RENDER_TYPE,
                           GLX_RGBA_BIT,
                           GLX_RED_SIZE,
                           8,
                           GLX_GREEN_SIZE,
                           8,
                           GLX_BLUE_SIZE,
                           8,
                           GLX_ALPHA_SIZE,
                           8,
                           GLX_DEPTH_SIZE,
                           24,
                           GLX_STENCIL_SIZE,
                           8,
                           GLX_DOUBLEBUFFER,
                           True,
                           None};
// As the window's: 3.3 core.
constexpr int kContext[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                            3,
                            GLX_CONTEXT_MINOR_VERSION_ARB,
                            3,
                            GLX_CONTEXT_PROFILE_MASK_ARB,
                            GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
                            GLX_CONTEXT_FLAGS_ARB,
                            GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
                            None};

} // namespace

ShaderWarmProcess::ShaderWarmProcess() {
    // On one core the builds would only take turns with the game's own.
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0 || CPU_COUNT(&usable) < 2)
        return;
    const std::optional<ShaderCache> cache = FindShaderCache();
    if (!cache || Built(*cache))
        return;
    child_ = fork();
    if (child_ == 0)
        RunChild(*cache);
}

std::optional<ShaderWarmProcess::ShaderCache> ShaderWarmProcess::FindShaderCache() {
    const auto set = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    for (const char* off : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"})
        if (const std::string_view value = set(off); value == "1" || value == "true")
            return std::nullopt;
    fs::path root = set("MESA_SHADER_CACHE_DIR");
    if (root.empty())
        root = set("XDG_CACHE_HOME");
    if (root.empty() && !set("HOME").empty())
        root = fs::path(set("HOME")) / ".cache";
    if (root.empty())
        return std::nullopt;
    return ShaderCache{root / "mesa_shader_cache", root / "tidetown" / "shaders-built"};
}

bool ShaderWarmProcess::Built(const ShaderCache& cache) {
    struct stat folder {};
    if (stat(cache.Folder.c_str(), &folder) != 0)
        return false;
    std::ifstream note(cache.Note);
    unsigned long long device = 0, inode = 0;
    return note >> device >> inode && device == folder.st_dev && inode == folder.st_ino;
}

void ShaderWarmProcess::NoteBuilt(const ShaderCache& cache) {
    struct stat folder {};
    if (stat(cache.Folder.c_str(), &folder) != 0)
        return;
    std::error_code error;
    fs::create_directories(cache.Note.parent_path(), error);
    const fs::path written = cache.Note.string() + ".new";
    {
        std::ofstream note(written);
        note << folder.st_dev << ' ' << folder.st_ino << '\n';
        if (!note.flush())
            return;
    }
    fs::rename(written, cache.Note, error); // whole or not at all
}

ShaderWarmProcess::~ShaderWarmProcess() {
    if (child_ <= 0)
        return;
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
}

void ShaderWarmProcess::RunChild(const ShaderCache& cache) {
    // Nothing of the game's output, and no hold on its pipes.
    const int none = open("/dev/null", O_RDWR);
    if (none >= 0)
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(none, stream);
    // The game's exit handlers, leak checks and buffers are the parent's: none run here.
    if (!WarmOffscreen())
        _exit(1);
    NoteBuilt(cache);
    _exit(0);
}

bool ShaderWarmProcess::WarmOffscreen() {
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const auto createContext = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    int count = 0;
    GLXFBConfig* const configs =
        createContext ? glXChooseFBConfig(display, DefaultScreen(display), kConfig, &count)
                      : nullptr;
    XVisualInfo* const visual =
        configs && count > 0 ? glXGetVisualFromFBConfig(display, configs[0]) : nullptr;
    if (!visual)
        return false; // the display goes with the process
    // An unmapped window of the window's visual: a pbuffer's colour format may differ.
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap, &attributes);
    // A refused context is an X error, which by default ends the process: here it only fails.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const GLXContext context = createContext(display, configs[0], nullptr, True, kContext);
    XSync(display, False);
    if (!context || !glXMakeContextCurrent(display, window, window, context))
        return false;
    engine::ShaderWarmup::Run();
    // Closing the display ends the driver's screen, which first finishes writing its cache.
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, context);
    XCloseDisplay(display);
    return true;
}
