#include "render/ShaderWarmup.h"

#include "render/Gl.h"
#include "render/InterfacePass.h"
#include "render/RenderTarget.h"
#include "render/WorldPass.h"

namespace engine {

namespace {

// Against a frame's order, which draws the world first.
void WarmFirstFrame(InterfacePass& interface, WorldPass& world) {
    using Fill = InterfacePass::Fill;
    for (const Fill fill : {Fill::Text, Fill::Solid, Fill::Picture})
        interface.Warm(fill);
    world.Warm(true);
    world.Warm(false);
}

// As a frame drawn again in several boxes at once draws: masked by the stencil.
void WarmMasked(InterfacePass& interface, WorldPass& world) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    WarmFirstFrame(interface, world);
    interface.Warm(InterfacePass::Fill::Round);
    glDisable(GL_STENCIL_TEST);
}

} // namespace

void ShaderWarmup::Run() {
    InterfacePass interface(nullptr, {});
    WorldPass world;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    WarmFirstFrame(interface, world);
    RenderTarget target;
    // The copy's code is built for a texture whose sides are powers of two or not, and a
    // screen's sides are not.
    target.Resize(3, 3);
    if (target.Usable()) {
        target.CopyTo(0); // the last draw of a frame drawn there
        target.Bind();
        WarmFirstFrame(interface, world);
    }
    // Not in a first frame: particles and an ad's close control.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    interface.Warm(InterfacePass::Fill::Round);
    if (target.Usable()) {
        target.Bind();
        interface.Warm(InterfacePass::Fill::Round);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    WarmMasked(interface, world);
    if (target.Usable()) {
        target.Bind();
        WarmMasked(interface, world);
    }
    glFinish();
}

} // namespace engine
