#pragma once

// Registers every component kind of the game, so content can name them and template copies
// carry their stored fields. Safe to call more than once.
void RegisterGameKinds();
