/*
 * Builds triangle lists with flat faces: AddTriangle and AddQuad take one normal from their
 * corners and append fresh vertices through AddVertex, so neighbouring faces share none and edges
 * stay sharp.
 */
#include "render/MeshData.h"

#include <glm/geometric.hpp>

namespace engine {

std::uint16_t MeshData::AddVertex(glm::vec3 position, glm::vec3 normal) {
    Vertices.push_back({position, normal});
    return static_cast<std::uint16_t>(Vertices.size() - 1);
}

void MeshData::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    Indices.push_back(AddVertex(a, normal));
    Indices.push_back(AddVertex(b, normal));
    Indices.push_back(AddVertex(c, normal));
}

void MeshData::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const std::uint16_t first = AddVertex(a, normal);
    AddVertex(b, normal);
    AddVertex(c, normal);
    AddVertex(d, normal);
    // Splits the quad along a to c: with first = 4 the indices are 4, 5, 6 and 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3})
        Indices.push_back(static_cast<std::uint16_t>(first + corner));
}

} // namespace engine
