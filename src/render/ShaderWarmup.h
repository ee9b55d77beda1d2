#pragma once

namespace engine {

// Builds every program the renderer draws with and draws each once, with nothing to fill, in
// each state a frame draws it in: first straight into the bound window's back buffer (where a
// window that says what its back buffer holds has frames drawn), then into a target like the
// renderer's own and its copy to the window (where it cannot say). A software GL builds a
// program's real code for each state and kind of framebuffer at its first draw and keeps it in
// its shader cache, so a context that runs this on another core spares the renderer's own
// context those builds. A frame's last draws come first here: a renderer drawing its first
// frame meanwhile meets this half-way instead of building the same code twice; the stencil's
// masked state, which only frames drawn again in several boxes use, comes last. Needs a current
// GL context; touches nothing of any renderer's.
class ShaderWarmup {
public:
    static void Run();
};

} // namespace engine
