#pragma once

// Landmark blocks are Buff; they never hold a house.
enum class BlockType : int { Nomal = 0, Buff = 1 };
