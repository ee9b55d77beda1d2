#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/graphics/MeshRenderer.h"
#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace engine {

class Camera;
class Light;

// Draws mesh components as instanced batches, one per shape: opaque first, then see-through
// ones without depth writes. Opaque closed shapes skip their back faces (mirrored copies, with a
// negative scale, are wound the other way and drawn apart). Buffers grow to the largest frame
// seen and are then reused.
class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // meshes: every active, enabled mesh component of the frame.
    void Draw(const std::vector<const MeshRenderer*>& meshes, const Camera& camera,
              const glm::mat4& viewProjection, const Light* light);

    int LastDrawCalls() const { return lastDrawCalls_; }
    int LastInstances() const { return lastInstances_; }

private:
    static constexpr int kShapes = static_cast<int>(PrimitiveShape::Count);
    enum class Group { Opaque = 0, Mirrored = 1, SeeThrough = 2, Count = 3 };
    struct Batch {
        std::vector<MeshInstance> Instances;
        std::size_t ByteOffset = 0;
    };

    void Gather(const std::vector<const MeshRenderer*>& meshes, int cullingMask);
    void Upload();
    void SetLighting(const glm::mat4& viewProjection, const Light* light) const;
    void DrawBatches(Group group);
    Batch& BatchOf(Group group, int shape) {
        return batches_[static_cast<std::size_t>(group) * kShapes + shape];
    }

    ShaderProgram shader_;
    GLint viewProjectionAt_ = -1;
    GLint toLightAt_ = -1;
    GLint lightColorAt_ = -1;
    GLint ambientAt_ = -1;
    std::array<std::unique_ptr<GpuMesh>, kShapes> meshes_;
    // [group * kShapes + shape]
    std::array<Batch, static_cast<std::size_t>(Group::Count) * kShapes> batches_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // bytes
    int lastDrawCalls_ = 0;
    int lastInstances_ = 0;
};

} // namespace engine
