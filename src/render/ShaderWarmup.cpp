#include "render/ShaderWarmup.h"

#include "render/InterfacePass.h"
#include "render/RenderTarget.h"
#include "render/WorldPass.h"

namespace engine {

void ShaderWarmup::Run() {
    RenderTarget target;
    // The copy's code is built for a texture whose sides are powers of two or not, and a
    // screen's sides are not.
    target.Resize(3, 3);
    if (!target.Usable())
        return;
    target.Bind();
    target.CopyTo(0); // a frame ends with this copy to the window
    target.Bind();
    InterfacePass interface(nullptr, {});
    using Fill = InterfacePass::Fill;
    for (const Fill fill : {Fill::Text, Fill::Solid, Fill::Picture})
        interface.Warm(fill);
    WorldPass world;
    world.Warm(true);
    world.Warm(false);
    // Not in a first frame: particles and an ad's close control.
    interface.Warm(Fill::Round);
    glFinish();
}

} // namespace engine
