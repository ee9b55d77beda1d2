#pragma once

#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace engine {

// A colour and depth target the renderer owns, so what it drew stays there from frame to
// frame (a window's own buffers lose it when they are swapped). Colour is copied out to the
// framebuffer that shows it; depth and stencil never leave, so their format need not match
// anyone's.
class RenderTarget {
public:
    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Gives the target this size; true when its pixels were lost (new storage), and also when
    // it cannot be drawn to at all (see Usable).
    bool Resize(int width, int height);
    bool Usable() const { return usable_; }
    void Bind() const;
    // Copies the colour to framebuffer (0: the window's), which is left bound. Drawing state
    // (viewport, scissor, depth test, blending, program) is left changed.
    void CopyTo(GLuint framebuffer) const;

private:
    GLuint framebuffer_ = 0;
    ShaderProgram copy_;
    GLuint copyArray_ = 0;
    GLuint colour_ = 0; // a texture, read by copy_
    GLuint depth_ = 0;  // and stencil
    int width_ = 0;
    int height_ = 0;
    bool usable_ = false;
};

} // namespace engine
