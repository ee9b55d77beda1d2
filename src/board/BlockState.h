#pragma once

// The stored values are part of the save format.
enum class BlockState : int { Hide = 0, Lock = 1, UnLock = 2 };
