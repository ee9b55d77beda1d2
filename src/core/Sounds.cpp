/*
 * Turns levels and coin indexes into clamped pitch factors: level 8 gives 2^1.5, about 2.83.
 */
#include "core/Sounds.h"

#include <algorithm>
#include <cmath>

float Sounds::MergePitch(int level) {
    return std::pow(2.0f, static_cast<float>(std::clamp(level, 2, 8) - 2) * 3.0f / 12.0f);
}

float Sounds::CoinPitch(int index) {
    return 1.0f + 0.02f * static_cast<float>(std::clamp(index, 0, 20));
}
