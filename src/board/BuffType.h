#pragma once

// Also the index of a landmark's marker template.
enum class BuffType : int { IncomeBuff = 0, SpeedBuff = 1 };
