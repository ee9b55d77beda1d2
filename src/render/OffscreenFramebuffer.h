#pragma once

#include "render/Gl.h"

namespace engine {

// A colour (RGBA8) + depth framebuffer of a fixed size that no window shows, for drawing a frame
// at a size of one's choosing and reading it back. Bound when made; unbinds when it goes.
class OffscreenFramebuffer {
public:
    OffscreenFramebuffer(int width, int height);
    ~OffscreenFramebuffer();
    OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
    OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

    void Bind() const;
    bool Complete() const;

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0}; // colour, depth
};

} // namespace engine
