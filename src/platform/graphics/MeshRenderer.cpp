/*
 * Enters a mesh component in its scene's mesh list and render world while it is enabled, and takes
 * it out again when it is disabled.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/content/FieldList.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/scene/Scene.h"

namespace engine {

void MeshRenderer::Describe(FieldList<MeshRenderer>& fields) {
    // Covers each PrimitiveShape except Count, so a shape added to the enum needs its own row
    // here.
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

void MeshRenderer::OnEnable() {
    GetScene().Graphics().Meshes.Add(*this);
    renderId_ = GetScene().GetRenderWorld().AddMesh(*this);
    Object().Watch();
}

// Undoes each step of OnEnable. DropMesh needs the id, so it is reset only afterwards; -1 then
// makes RenderWorld::ObjectChanged skip this component, whose old slot may already belong to
// another mesh.
void MeshRenderer::OnDisable() {
    GetScene().Graphics().Meshes.Remove(*this);
    GetScene().GetRenderWorld().DropMesh(renderId_);
    renderId_ = -1;
    Object().Unwatch();
}

} // namespace engine
