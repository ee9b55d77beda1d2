#pragma once

// The component kinds a host's content may name beyond the engine's (which every World
// registers): the game's and the sample's.
void RegisterAppKinds();
