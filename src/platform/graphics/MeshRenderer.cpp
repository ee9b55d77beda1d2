#include "platform/graphics/MeshRenderer.h"

namespace engine {

void MeshRenderer::Describe(FieldList<MeshRenderer>& fields) {
    fields.Enum("Shape", &MeshRenderer::Shape,
                {{"Box", PrimitiveShape::Box},
                 {"Cylinder", PrimitiveShape::Cylinder},
                 {"Cone", PrimitiveShape::Cone},
                 {"Sphere", PrimitiveShape::Sphere},
                 {"Plane", PrimitiveShape::Plane},
                 {"Pyramid", PrimitiveShape::Pyramid},
                 {"Wedge", PrimitiveShape::Wedge},
                 {"Ramp", PrimitiveShape::Ramp},
                 {"Quadrant", PrimitiveShape::Quadrant},
                 {"Disc", PrimitiveShape::Disc}});
    fields.Add("Color", &MeshRenderer::Color);
}

} // namespace engine
