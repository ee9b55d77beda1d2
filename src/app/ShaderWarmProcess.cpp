#include "app/ShaderWarmProcess.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <initializer_list>

#include "render/ShaderWarmup.h"

namespace {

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
    child_ = fork();
    if (child_ == 0)
        RunChild();
}

ShaderWarmProcess::~ShaderWarmProcess() {
    if (child_ <= 0)
        return;
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
}

void ShaderWarmProcess::RunChild() {
    // Nothing of the game's output, and no hold on its pipes.
    const int none = open("/dev/null", O_RDWR);
    if (none >= 0)
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(none, stream);
    // The game's exit handlers, leak checks and buffers are the parent's: none run here.
    _exit(WarmOffscreen() ? 0 : 1);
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
    return true;
}
