#pragma once

#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

namespace engine {

// Built-in shapes, each fitting the unit cube around the object's origin (a plane and a disc lie
// flat, facing +Y; cones and pyramids point up +Y; a ramp and a quadrant rise from the front, +Z,
// to full height at the back, flat or bulging). Models are composed from several objects.
enum class PrimitiveShape {
    Box,
    Cylinder,
    Cone,
    Sphere,
    Plane,
    Pyramid,
    Wedge,
    Ramp,
    Quadrant,
    Disc,
    Count
};

// Draws a primitive shape in one flat colour at its object's transform. While enabled it has an
// entry in the scene's render world and watches its object's transform.
class MeshRenderer : public Component {
public:
    PrimitiveShape Shape = PrimitiveShape::Box;
    glm::vec4 Color{1.0f};

    static void Describe(FieldList<MeshRenderer>& fields);

    // Its entry in the render world; -1 while disabled.
    int RenderId() const { return renderId_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int renderId_ = -1;
};

} // namespace engine
