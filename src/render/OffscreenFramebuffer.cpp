/*
 * Owns a framebuffer object and the two renderbuffers attached to it, from constructor to
 * destructor, so a GL context must be current for both.
 */
#include "render/OffscreenFramebuffer.h"

namespace engine {

OffscreenFramebuffer::OffscreenFramebuffer(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
}

OffscreenFramebuffer::~OffscreenFramebuffer() {
    // Goes back to the default framebuffer; a binding from before the constructor is not restored.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool OffscreenFramebuffer::Complete() const {
    // The status query looks at whichever framebuffer is bound, so this one is bound first, and
    // stays bound.
    Bind();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

} // namespace engine
