/*
 * Bounds a rotated box by summing the absolute components of its axes, scaled by their half
 * extents.
 */
#include "platform/ColliderShapes.h"

#include <cmath>

namespace engine {

Aabb OrientedBox::Bounds() const {
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(Axes[axis]) * HalfExtents[axis];
    return {Center - reach, Center + reach};
}

} // namespace engine
