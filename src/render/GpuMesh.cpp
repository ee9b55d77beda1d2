/*
 * Uploads a mesh once into buffers owned by a vertex array, then draws many copies of it in one
 * call. The per-copy data stays in a buffer owned by the caller, which is attached just before
 * drawing: BindInstances must come first, as DrawInstanced uses whatever vertex array is bound.
 * Construction, drawing and destruction all need the OpenGL context to be current.
 */
#include "render/GpuMesh.h"

#include <cstdint>

namespace engine {

namespace {

// Attribute locations shared with the world shader.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A matrix attribute takes one location per column, so the next free one is 6.
constexpr GLuint kModel = 2;        // four columns: 2..5
constexpr GLuint kNormalMatrix = 6; // three columns: 6..8
constexpr GLuint kColor = 9;

// With a buffer bound, OpenGL reads the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.Indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    // Bound first, so that the attribute settings and the index buffer below are recorded in it.
    glBindVertexArray(vertexArray_);

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment; later bindings of that target
    // do not change it.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, Normal)));

    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint16_t)),
                 data.Indices.data(), GL_STATIC_DRAW);

    // Covers locations 2 to 9 without a gap. The divisor of 1 moves these attributes on once per
    // instance instead of once per vertex; their pointers are set in BindInstances.
    for (GLuint i = kModel; i <= kColor; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    // Unbinds so that later index buffer bindings elsewhere do not alter this mesh.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// The first instance is chosen through byteOffset, as the draw call takes no base instance. Leaves
// the vertex array bound.
void GpuMesh::BindInstances(GLuint instanceBuffer, std::size_t byteOffset) const {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(byteOffset + offsetof(MeshInstance, Model) + column * 4 * sizeof(float)));
    // Reads three floats a column but steps by four to skip the padding: column 1 starts 16 bytes
    // in.
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(
            kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
            Offset(byteOffset + offsetof(MeshInstance, NormalMatrix) + column * 4 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(byteOffset + offsetof(MeshInstance, Color)));
}

void GpuMesh::DrawInstanced(int instanceCount) const {
    // The null pointer means offset 0 in the index buffer recorded in the vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, instanceCount);
}

} // namespace engine
