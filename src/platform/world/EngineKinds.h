#pragma once

namespace engine {

// Registers every component kind the engine itself provides, so content can name them. Every
// World does this as it is made; registering again is harmless.
void RegisterEngineKinds();

} // namespace engine
