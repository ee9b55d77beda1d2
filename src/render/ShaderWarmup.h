#pragma once

namespace engine {

// Builds every program the renderer draws with and draws each once, with nothing to fill, in
// each state a frame draws it in. A software GL builds a program's real code for each state at
// its first draw and keeps it in its shader cache, so a context that runs this on another
// thread spares the renderer's own context those builds. The last of the first frame's draws
// come first here: a renderer drawing its first frame meanwhile meets this half-way instead of
// building the same code twice. Needs a current GL context; touches nothing of the renderer's.
class ShaderWarmup {
public:
    static void Run();
};

} // namespace engine
