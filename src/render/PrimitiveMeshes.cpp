/*
 * Generates the triangles of simple shapes from formulas and corner lists, none reaching further
 * than 0.5 from the origin along an axis, so a caller can size them by scaling alone. Build maps a
 * shape to its builder, and each builder fills a new MeshData and returns it, so calls share no
 * state. Curved surfaces compute their own normals and write indices by hand, while flat faces go
 * through AddQuad and AddTriangle. Everywhere the corner order carries meaning: triangles run
 * counter-clockwise seen from outside, and swapping two corners turns a face inside out.
 */
#include "render/PrimitiveMeshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Half the edge of the unit cube, used both as the half-height and as the default radius.
constexpr float H = 0.5f;

// The point at step segment of segments around the Y axis. Step 0 lies on +X and, because z takes
// the negated sine, the steps run towards -Z: step 6 of 24 is 90 degrees, (0, y, -0.5). The
// windings below depend on this direction.
glm::vec3 OnCircle(int segment, int segments, float y, float radius = H) {
    const float angle =
        glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

// A flat disc facing up (+Y) or down at height y.
void AddDisc(MeshData& mesh, float y, bool up, int segments) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint16_t centre = mesh.AddVertex({0.0f, y, 0.0f}, normal);
    // Taken after the centre is added, since the mesh may already hold vertices: in a 24-segment
    // cylinder the sides use 0 to 49, so the top disc has its centre at 50 and its rim from 51.
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.Vertices.size());
    for (int i = 0; i < segments; ++i)
        mesh.AddVertex(OnCircle(i, segments, y), normal);
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint16_t>(first + i);
        // The remainder closes the fan: with 24 segments the last triangle joins rim vertex 23
        // back to 0. The rim can share that vertex because the whole disc has one normal.
        const auto b = static_cast<std::uint16_t>(first + (i + 1) % segments);
        // Angles run counter-clockwise seen from above.
        mesh.Indices.insert(mesh.Indices.end(), {centre, up ? a : b, up ? b : a});
    }
}

} // namespace

// The switch has no default; Count, or a value outside the enum, ends at the box below it, so a
// mesh is returned in every case.
MeshData PrimitiveMeshes::Build(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box:
        return Box();
    case PrimitiveShape::Plane:
        return Plane();
    case PrimitiveShape::Cylinder:
        return Cylinder();
    case PrimitiveShape::Cone:
        return Cone();
    case PrimitiveShape::Sphere:
        return Sphere(RoundSegments, SphereRings);
    case PrimitiveShape::Pyramid:
        return Pyramid();
    case PrimitiveShape::Wedge:
        return Wedge();
    case PrimitiveShape::Ramp:
        return Ramp();
    case PrimitiveShape::Quadrant:
        return Quadrant();
    case PrimitiveShape::Disc:
        return Disc();
    case PrimitiveShape::Count:
        break;
    }
    return Box();
}

MeshData PrimitiveMeshes::Box() {
    MeshData mesh;
    // Corners 0 to 3 are the back face and 4 to 7 the front, so adding 4 to an index moves to the
    // same corner at +Z.
    const glm::vec3 p[8] = {{-H, -H, -H}, {H, -H, -H}, {H, H, -H}, {-H, H, -H},
                            {-H, -H, H},  {H, -H, H},  {H, H, H},  {-H, H, H}};
    mesh.AddQuad(p[4], p[5], p[6], p[7]); // +Z
    mesh.AddQuad(p[1], p[0], p[3], p[2]); // -Z
    mesh.AddQuad(p[5], p[1], p[2], p[6]); // +X
    mesh.AddQuad(p[0], p[4], p[7], p[3]); // -X
    mesh.AddQuad(p[7], p[6], p[2], p[3]); // +Y
    mesh.AddQuad(p[0], p[1], p[5], p[4]); // -Y
    return mesh;
}

// A round plane: a blob shadow is one layer of fill, where a flat cylinder would be two.
MeshData PrimitiveMeshes::Disc() {
    MeshData mesh;
    AddDisc(mesh, 0.0f, true, RoundSegments);
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    // A single face of no thickness, wound to be seen from above.
    mesh.AddQuad({-H, 0.0f, H}, {H, 0.0f, H}, {H, 0.0f, -H}, {-H, 0.0f, -H});
    return mesh;
}

MeshData PrimitiveMeshes::Cylinder() {
    MeshData mesh;
    const int n = RoundSegments;
    const std::uint16_t first = static_cast<std::uint16_t>(mesh.Vertices.size());
    // Runs to n inclusive, so the first column is repeated at the seam and the side loop needs no
    // wrap-around. Each column adds its bottom vertex, then its top one; the index arithmetic
    // below counts on that order.
    for (int i = 0; i <= n; ++i) {
        const glm::vec3 bottom = OnCircle(i, n, -H);
        const glm::vec3 normal = glm::normalize(glm::vec3(bottom.x, 0.0f, bottom.z));
        mesh.AddVertex(bottom, normal);
        mesh.AddVertex({bottom.x, H, bottom.z}, normal);
    }
    for (int i = 0; i < n; ++i) {
        // Column i starts at first + 2 * i: for i = 1 the quad uses bottoms 2 and 4 and tops 3 and
        // 5.
        const auto b0 = static_cast<std::uint16_t>(first + 2 * i);
        const auto t0 = static_cast<std::uint16_t>(b0 + 1);
        const auto b1 = static_cast<std::uint16_t>(b0 + 2);
        const auto t1 = static_cast<std::uint16_t>(b0 + 3);
        mesh.Indices.insert(mesh.Indices.end(), {b0, b1, t1, b0, t1, t0});
    }
    // The caps add rim vertices of their own, as the edge needs a vertical normal here and an
    // outward one on the side.
    AddDisc(mesh, H, true, n);
    AddDisc(mesh, -H, false, n);
    return mesh;
}

MeshData PrimitiveMeshes::Cone() {
    MeshData mesh;
    constexpr int n = RoundSegments;
    // The side leans back by the cone's slope: radius 0.5 over height 1.
    const auto sideNormal = [](float segment) {
        // The segment is a float so that a normal can also be asked for halfway between two steps,
        // as the apex does.
        const float angle = glm::two_pi<float>() * segment / static_cast<float>(n);
        return glm::normalize(glm::vec3(std::cos(angle), H, -std::sin(angle)));
    };
    for (int i = 0; i < n; ++i) {
        const auto a = mesh.AddVertex(OnCircle(i, n, -H), sideNormal(static_cast<float>(i)));
        const auto b =
            mesh.AddVertex(OnCircle(i + 1, n, -H), sideNormal(static_cast<float>(i + 1)));
        // One apex per segment, so its normal can point out of that segment.
        const auto apex = mesh.AddVertex({0.0f, H, 0.0f}, sideNormal(static_cast<float>(i) + 0.5f));
        mesh.Indices.insert(mesh.Indices.end(), {a, b, apex});
    }
    AddDisc(mesh, -H, false, n);
    return mesh;
}

MeshData PrimitiveMeshes::CoarseSphere() {
    // 17 columns by 9 rings give 153 vertices, against 25 by 13, or 325, for the full sphere.
    return Sphere(CoarseSegments, CoarseRings);
}

// Rings go from the top pole down to the bottom one. Indices are 16-bit, so (segments + 1) *
// (rings + 1) must not exceed 65536.
MeshData PrimitiveMeshes::Sphere(int segments, int rings) {
    MeshData mesh;
    const int n = segments;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float y = std::cos(polar);
        const float radius = std::sin(polar);
        for (int i = 0; i <= n; ++i) {
            // Cosine and sine of one angle as height and radius make this a unit vector, so it
            // serves as the normal as it is and, scaled by H, as the position.
            const glm::vec3 direction = OnCircle(i, n, y, radius);
            mesh.AddVertex(direction * H, direction);
        }
    }
    const int row = n + 1;
    for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < n; ++i) {
            const auto top0 = static_cast<std::uint16_t>(ring * row + i);
            const auto top1 = static_cast<std::uint16_t>(top0 + 1);
            const auto bottom0 = static_cast<std::uint16_t>(top0 + row);
            const auto bottom1 = static_cast<std::uint16_t>(bottom0 + 1);
            // At a pole all vertices of the ring fall on one point, so one triangle of each cell
            // would have no area. The top ring of cells skips the first and the bottom ring the
            // second, leaving 24 * 22 = 528 triangles for the full sphere.
            if (ring > 0)
                mesh.Indices.insert(mesh.Indices.end(), {top0, bottom0, top1});
            if (ring < rings - 1)
                mesh.Indices.insert(mesh.Indices.end(), {top1, bottom0, bottom1});
        }
    return mesh;
}

MeshData PrimitiveMeshes::Pyramid() {
    MeshData mesh;
    const glm::vec3 apex(0.0f, H, 0.0f);
    // Counter-clockwise seen from above, which winds each side correctly towards the apex; the
    // base is seen from below and so takes them in reverse.
    const glm::vec3 b[4] = {{-H, -H, H}, {H, -H, H}, {H, -H, -H}, {-H, -H, -H}};
    for (int i = 0; i < 4; ++i)
        mesh.AddTriangle(b[i], b[(i + 1) % 4], apex);
    mesh.AddQuad(b[3], b[2], b[1], b[0]);
    return mesh;
}

// A gable roof: the ridge runs along X over the middle.
MeshData PrimitiveMeshes::Wedge() {
    MeshData mesh;
    const glm::vec3 frontLeft(-H, -H, H), frontRight(H, -H, H);
    const glm::vec3 backLeft(-H, -H, -H), backRight(H, -H, -H);
    // The ridge is at z = 0, so both slopes rise 1 over a depth of 0.5.
    const glm::vec3 ridgeLeft(-H, H, 0.0f), ridgeRight(H, H, 0.0f);
    mesh.AddQuad(frontLeft, frontRight, ridgeRight, ridgeLeft);
    mesh.AddQuad(backRight, backLeft, ridgeLeft, ridgeRight);
    mesh.AddQuad(backLeft, backRight, frontRight, frontLeft);
    mesh.AddTriangle(frontRight, backRight, ridgeRight);
    mesh.AddTriangle(backLeft, frontLeft, ridgeLeft);
    return mesh;
}

// A slope from the front bottom edge up to the back top edge: a lean-to roof, a beach.
MeshData PrimitiveMeshes::Ramp() {
    MeshData mesh;
    const glm::vec3 frontLeft(-H, -H, H), frontRight(H, -H, H);
    const glm::vec3 backLeft(-H, -H, -H), backRight(H, -H, -H);
    // The top edge sits directly above the back bottom edge, so the back is an upright wall and
    // the slope is 45 degrees.
    const glm::vec3 topLeft(-H, H, -H), topRight(H, H, -H);
    mesh.AddQuad(frontLeft, frontRight, topRight, topLeft);
    mesh.AddQuad(backRight, backLeft, topLeft, topRight);
    mesh.AddQuad(backLeft, backRight, frontRight, frontLeft);
    mesh.AddTriangle(frontRight, backRight, topRight);
    mesh.AddTriangle(backLeft, frontLeft, topLeft);
    return mesh;
}

// A ramp whose slope bulges out: a quarter of a cylinder lying along X, its axis on the back
// bottom edge. Smooth across the curve, flat on the sides.
MeshData PrimitiveMeshes::Quadrant() {
    MeshData mesh;
    // A quarter of the full circle's steps, 6, keeps the same 15 degrees per segment as the
    // cylinder.
    constexpr int n = RoundSegments / 4;
    const auto onArc = [](int segment, float x) {
        const float angle =
            glm::half_pi<float>() * static_cast<float>(segment) / static_cast<float>(n);
        // The radius is 2 * H = 1, the whole depth of the cube. Segment 0 is the front bottom edge
        // (y -0.5, z 0.5) and segment n the back top edge (y 0.5, z -0.5).
        return glm::vec3(x, -H + 2.0f * H * std::sin(angle), -H + 2.0f * H * std::cos(angle));
    };
    const glm::vec3 axisLeft(-H, -H, -H), axisRight(H, -H, -H);
    for (int i = 0; i < n; ++i) {
        const glm::vec3 left0 = onArc(i, -H), left1 = onArc(i + 1, -H);
        const glm::vec3 right0 = onArc(i, H), right1 = onArc(i + 1, H);
        // The offset from the axis to the point on the arc is the outward direction. Neighbouring
        // segments get equal normals at their common edge, so the curve shades smoothly although
        // they share no vertices.
        const glm::vec3 normal0(0.0f, left0.y + H, left0.z + H);
        const glm::vec3 normal1(0.0f, left1.y + H, left1.z + H);
        const auto a = mesh.AddVertex(left0, glm::normalize(normal0));
        const auto b = mesh.AddVertex(right0, glm::normalize(normal0));
        const auto c = mesh.AddVertex(right1, glm::normalize(normal1));
        const auto d = mesh.AddVertex(left1, glm::normalize(normal1));
        mesh.Indices.insert(mesh.Indices.end(), {a, b, c, a, c, d});
        // Each side is a fan around the axis corner, one triangle per segment; the left one swaps
        // the arc points because it is seen from the opposite direction.
        mesh.AddTriangle(axisRight, right1, right0);
        mesh.AddTriangle(axisLeft, left0, left1);
    }
    // The upright back wall, then the bottom, both meeting at the axis and ending where the arc
    // ends and starts.
    mesh.AddQuad(axisRight, axisLeft, onArc(n, -H), onArc(n, H));
    mesh.AddQuad(axisLeft, axisRight, onArc(0, H), onArc(0, -H));
    return mesh;
}

} // namespace engine
