/*
 * Checks bounds for NaN and infinity and encloses oriented boxes.
 */
#include "platform/physics/ColliderShapes.h"

#include <cmath>

namespace engine {

bool Aabb::IsFinite() const {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(Min[axis]) || !std::isfinite(Max[axis]))
            return false;
    return true;
}

Aabb OrientedBox::Bounds() const {
    // A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x.
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Axes[axis]) * HalfExtents[axis];
    return {Center - reach, Center + reach};
}

} // namespace engine
