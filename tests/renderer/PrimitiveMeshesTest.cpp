/*
 * Builds the primitive meshes and checks their geometry from the vertices and indices alone. The
 * first test covers size, normals and winding for every listed shape, including the coarse sphere.
 * The second looks only at the profile of the two sloping shapes, which the bounding box cannot
 * tell apart from other shapes that fill the same cube.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "render/PrimitiveMeshes.h"

using namespace engine;

TEST(PrimitiveMeshes, EveryShapeFillsTheUnitCubeFacingOutwards) {
    struct Case {
        PrimitiveShape Shape;
        const char* Name;
        // 0.5 means the shape spans -0.5 to 0.5 on that axis, and 0 means it lies flat at the
        // origin.
        glm::vec3 Extent; // half size reached on each axis
        // Selects CoarseSphere in place of Build. The default lets the other cases leave it out.
        bool Coarse = false;
    };
    const Case cases[] = {
        {PrimitiveShape::Box, "box", glm::vec3(0.5f)},
        {PrimitiveShape::Plane, "plane", {0.5f, 0.0f, 0.5f}},
        {PrimitiveShape::Cylinder, "cylinder", glm::vec3(0.5f)},
        {PrimitiveShape::Cone, "cone", glm::vec3(0.5f)},
        {PrimitiveShape::Sphere, "sphere", glm::vec3(0.5f)},
        {PrimitiveShape::Sphere, "coarse sphere", glm::vec3(0.5f), true},
        {PrimitiveShape::Pyramid, "pyramid", glm::vec3(0.5f)},
        {PrimitiveShape::Wedge, "wedge", glm::vec3(0.5f)},
        {PrimitiveShape::Ramp, "ramp", glm::vec3(0.5f)},
        {PrimitiveShape::Quadrant, "quadrant", glm::vec3(0.5f)},
        {PrimitiveShape::Disc, "disc", {0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MeshData mesh =
            c.Coarse ? PrimitiveMeshes::CoarseSphere() : PrimitiveMeshes::Build(c.Shape);
        ASSERT_FALSE(mesh.Indices.empty());
        ASSERT_EQ(mesh.Indices.size() % 3, 0u);

        // The bounds start far outside any expected position, so the first vertex replaces both.
        glm::vec3 low(1e9f), high(-1e9f), centre(0.0f);
        for (const MeshVertex& vertex : mesh.Vertices) {
            low = glm::min(low, vertex.Position);
            high = glm::max(high, vertex.Position);
            centre += vertex.Position;
            EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
        }
        // The mean of the vertices of a solid convex shape lies inside it, which makes it a usable
        // point to judge outwards from.
        centre /= static_cast<float>(mesh.Vertices.size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], -c.Extent[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(high[axis], c.Extent[axis], 1e-4f) << "axis " << axis;
        }

        // Counter-clockwise seen from outside: every face turns away from the middle and agrees
        // with its vertex normals (all shapes are convex).
        for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
            ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
            const MeshVertex& a = mesh.Vertices[mesh.Indices[i]];
            const MeshVertex& b = mesh.Vertices[mesh.Indices[i + 1]];
            const MeshVertex& v = mesh.Vertices[mesh.Indices[i + 2]];
            // The cross product points towards a viewer who sees a, b, v counter-clockwise. For
            // (0,0,0), (0,0,1), (1,0,0) it is (0,1,0), upwards. A length near zero means the
            // corners coincide or lie on one line, so the face has no direction to test.
            const glm::vec3 face = glm::cross(b.Position - a.Position, v.Position - a.Position);
            ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << i / 3;
            const glm::vec3 middle = (a.Position + b.Position + v.Position) / 3.0f;
            // In a flat shape the line from the centre to a triangle lies in the face's own plane,
            // so the dot product would be zero. These shapes must face up instead.
            const bool flat = c.Shape == PrimitiveShape::Plane || c.Shape == PrimitiveShape::Disc;
            if (!flat)
                EXPECT_GT(glm::dot(face, middle - centre), 0.0f) << "triangle " << i / 3;
            else
                EXPECT_GT(face.y, 0.0f);
            for (const MeshVertex* vertex : {&a, &b, &v})
                EXPECT_GT(glm::dot(face, vertex->Normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMeshes, RampAndQuadrantRiseFromTheFrontToFullHeightAtTheBack) {
    // Height at the front edge (z = 0.5) is zero, at the back (z = -0.5) full; the ramp's
    // slope is the plane y = -z, and the quadrant's curve bulges out of it, most halfway up.
    const struct {
        PrimitiveShape Shape;
        const char* Name;
        // The largest y + z over the vertices. On the ramp it is 0 along the slope. The quadrant
        // is an arc of radius 1 about y = z = -0.5, whose midpoint has y = z = -0.5 + 0.7071 =
        // 0.2071, a sum of 0.4142. The mesh needs a vertex at that midpoint to come within the
        // tolerance.
        float Bulge;
    } cases[] = {{PrimitiveShape::Ramp, "ramp", 0.0f},
                 {PrimitiveShape::Quadrant, "quadrant", std::sqrt(2.0f) - 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The lowest sum possible in the unit cube, reached at the bottom back edge.
        float bulge = -1.0f;
        for (const MeshVertex& vertex : PrimitiveMeshes::Build(c.Shape).Vertices) {
            bulge = std::max(bulge, vertex.Position.y + vertex.Position.z);
            // Full height is allowed only at the back, and below, the front edge only at the
            // bottom. A shape turned the wrong way round would fail both.
            if (vertex.Position.y > 0.5f - 1e-4f) {
                EXPECT_NEAR(vertex.Position.z, -0.5f, 1e-4f);
            }
            if (vertex.Position.z > 0.5f - 1e-4f) {
                EXPECT_NEAR(vertex.Position.y, -0.5f, 1e-4f);
            }
        }
        EXPECT_NEAR(bulge, c.Bulge, 1e-4f);
    }
}
