#pragma once

#include <cstddef>

#include "render/Gl.h"
#include "render/MeshData.h"

namespace engine {

// What each drawn copy of a mesh carries, read as per-instance vertex attributes.
struct MeshInstance {
    float Model[16];        // column-major local-to-world
    float NormalMatrix[12]; // three columns of the inverse transpose, each padded to four floats
    float Color[4];
};

// A mesh uploaded once: vertex array, vertex and index buffers.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array and points its instance attributes at instances starting at
    // byteOffset of the bound-to-be instance buffer.
    void BindInstances(GLuint instanceBuffer, std::size_t byteOffset) const;
    void DrawInstanced(int instanceCount) const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

} // namespace engine
