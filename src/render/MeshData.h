#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
};

// Triangles (counter-clockwise seen from outside) over a vertex list.
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint16_t> Indices;

    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // a, b, c, d counter-clockwise seen from outside.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    std::uint16_t AddVertex(glm::vec3 position, glm::vec3 normal);
};

} // namespace engine
