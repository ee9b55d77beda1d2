#include "app/desktop/GlxPresenter.h"

#include <algorithm>
#include <string_view>

#include "render/DirtyRegion.h"
// Last: Xlib's macros (None, Bool, ...) would clash with names in the headers above.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GL/glx.h>
#include <GL/glxext.h>
#include <GLFW/glfw3native.h>

namespace {

bool Lists(const char* extensions, std::string_view name) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name)
            return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

bool refused = false;

int Refuse(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

PFNGLXCOPYSUBBUFFERMESAPROC CopySubBuffer() {
    static const auto function = reinterpret_cast<PFNGLXCOPYSUBBUFFERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    return function;
}

} // namespace

GlxPresenter::GlxPresenter(GLFWwindow* window, bool copyAllowed) {
    display_ = glfwGetX11Display();
    drawable_ = glfwGetGLXWindow(window);
    if (!display_ || drawable_ == None)
        return;
    // Unlisted, a query would end in an X error, which ends the program.
    const char* extensions = glXQueryExtensionsString(display_, DefaultScreen(display_));
    if (Lists(extensions, "GLX_EXT_buffer_age"))
        way_ = Way::SwapWithAge;
    else if (copyAllowed && Lists(extensions, "GLX_MESA_copy_sub_buffer") && CopySubBuffer())
        way_ = Way::CopyBoxes;
}

int GlxPresenter::SwapAge() const {
    unsigned age = 0;
    glXQueryDrawable(display_, drawable_, GLX_BACK_BUFFER_AGE_EXT, &age);
    return static_cast<int>(age);
}

// A box past the drawable's edge (it shrank after the frame was drawn) is an X error, which
// would end the program: caught here instead, for the caller to show the frame another way.
bool GlxPresenter::Copy(std::span<const engine::PixelBox> boxes) const {
    if (boxes.empty())
        return true;
    refused = false;
    const auto previous = XSetErrorHandler(Refuse);
    for (const engine::PixelBox& box : boxes)
        CopySubBuffer()(display_, drawable_, box.X0, box.Y0, box.X1 - box.X0, box.Y1 - box.Y0);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return !refused;
}
