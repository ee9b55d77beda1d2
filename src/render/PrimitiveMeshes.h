#pragma once

#include "platform/graphics/MeshRenderer.h"
#include "render/MeshData.h"

namespace engine {

// The triangles of each built-in shape, inside the unit cube around the origin.
class PrimitiveMeshes {
public:
    static constexpr int RoundSegments = 24;
    static constexpr int SphereRings = 12;
    static constexpr int CoarseSegments = 16;
    static constexpr int CoarseRings = 8;

    static MeshData Build(PrimitiveShape shape);
    // A sphere of under half the vertices, for small ones.
    static MeshData CoarseSphere();

private:
    static MeshData Box();
    static MeshData Plane();
    static MeshData Cylinder();
    static MeshData Cone();
    static MeshData Sphere(int segments, int rings);
    static MeshData Pyramid();
    static MeshData Wedge();
    static MeshData Ramp();
    static MeshData Quadrant();
    static MeshData Disc();
};

} // namespace engine
