#pragma once

// Registers every component kind of the game, each game folder's through its own function, so
// content can name them and template copies carry their stored fields. Safe to call more than
// once.
void RegisterGameKinds();
