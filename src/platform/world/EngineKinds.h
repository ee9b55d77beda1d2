#pragma once

namespace engine {

// Registers every component kind the engine itself provides, so content can name them.
void RegisterEngineKinds();

} // namespace engine
