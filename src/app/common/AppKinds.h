#pragma once

// Every component kind a host's content may name: the engine's, the game's and the sample's.
void RegisterAppKinds();
