#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/graphics/MeshRenderer.h"
#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace engine {

class Camera;
class Light;
class RenderWorld;

class DirtyRegion;
struct PixelBox;

// Draws mesh components as instanced batches, one per shape (small spheres with a coarse sphere
// of their own, see RenderWorld::Coarse): opaque first, then see-through ones without depth
// writes. Opaque closed shapes skip their back faces (mirrored copies, with a
// negative scale, are wound the other way and drawn apart). Buffers grow to the largest frame
// seen and are then reused.
//
// A frame is gathered first, one view for each camera that shows meshes, and drawn after, as
// often as the renderer needs (once per box of the screen it draws again). The views of the
// frame before are kept, so the renderer can find what changed.
//
// A frame whose meshes only moved or changed colour need not be gathered: the views are kept and
// only the copies of the render world's changed entries are written again, in place, and only
// they go to the GPU; a frame that changed nothing costs nothing here.
class WorldPass {
public:
    // What the light gives every mesh; equal values light every pixel the same.
    struct Lighting {
        glm::vec3 ToLight{0.0f, 1.0f, 0.0f};
        glm::vec3 LightColor{0.0f};
        glm::vec3 Ambient{1.0f};
        bool operator==(const Lighting&) const = default;
    };

    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    static Lighting LightingOf(const Light* light);

    // Starts a frame: this frame's views become the last frame's.
    void BeginFrame();
    // Gathers the next view (numbered from 0 in each frame) from every active, enabled mesh
    // component of the frame, as a camera with this culling mask sees them.
    int Gather(const std::vector<const MeshRenderer*>& meshes, int cullingMask,
               const RenderWorld& world);
    // Sends every view of the frame to the GPU, once, before any is drawn.
    void Upload();
    // Instead of BeginFrame, Gather and Upload: keeps the last frame's views and writes the
    // copies of the entries the render world's last frame changed (none: nothing), sending only
    // those to the GPU. The views must have been gathered from that world.
    void Keep(const RenderWorld& world, bool withLastChanges);
    // Views there are this frame.
    int Views() const { return static_cast<int>(viewCount_); }
    // Bytes of copies sent to the GPU this frame.
    std::size_t LastUploadedBytes() const { return uploadedBytes_; }
    // Only the copies that can reach one of boxes (of a width x height screen) when any are
    // given.
    void Draw(int view, const glm::mat4& viewProjection, const Lighting& lighting,
              std::span<const PixelBox> boxes = {}, int width = 0, int height = 0);
    // Adds where this frame's view differs from a view of the last frame, both seen through
    // viewProjection: the old and the new place of each copy that moved, changed, came or went.
    void AddChanges(int view, int lastView, const glm::mat4& viewProjection,
                    DirtyRegion& region) const;

    int LastDrawCalls() const { return lastDrawCalls_; }
    int LastInstances() const { return lastInstances_; }

    // Draws one copy of no size, opaque or see-through, in the state a frame draws those in,
    // into the bound framebuffer, so a driver that builds a program's code for each state when
    // it first draws with it (software GL) builds it now. Starts a frame of its own.
    void Warm(bool seeThrough);

private:
    static constexpr int kShapes = static_cast<int>(PrimitiveShape::Count);
    // The shapes' meshes, then the coarse sphere of small spheres (RenderWorld::Coarse).
    static constexpr int kCoarseSphere = kShapes;
    static constexpr int kMeshes = kShapes + 1;
    enum class Group { Opaque = 0, Mirrored = 1, SeeThrough = 2, Count = 3 };
    struct Batch {
        std::vector<MeshInstance> Instances;
        std::size_t ByteOffset = 0;
    };
    // [group * kMeshes + mesh]
    using View = std::array<Batch, static_cast<std::size_t>(Group::Count) * kMeshes>;
    // Where a render world entry's copy sits in a view.
    struct Slot {
        int Batch = -1; // none
        int Index = 0;
    };
    // A copy written again in place, as it was and as it is.
    struct Patched {
        std::size_t View;
        int Shape;
        MeshInstance Before;
        MeshInstance After;
    };

    void SetLighting(const glm::mat4& viewProjection, const Lighting& lighting) const;
    void DrawBatches(const View& view, Group group, GLuint buffer);
    // Gathers the copies of a view that can reach one of boxes into culled_ and uploads them.
    void Cull(std::size_t view, const glm::mat4& viewProjection, std::span<const PixelBox> boxes,
              int width, int height);
    static Batch& BatchOf(View& view, Group group, int shape) {
        return view[static_cast<std::size_t>(group) * kMeshes + shape];
    }
    static const Batch& BatchOf(const View& view, Group group, int shape) {
        return view[static_cast<std::size_t>(group) * kMeshes + shape];
    }
    void AddCopy(const MeshInstance& instance, int shape, const glm::mat4& viewProjection,
                 DirtyRegion& region) const;

    ShaderProgram shader_;
    GLint viewProjectionAt_ = -1;
    GLint toLightAt_ = -1;
    GLint lightColorAt_ = -1;
    GLint ambientAt_ = -1;
    std::array<std::unique_ptr<GpuMesh>, kMeshes> meshes_;
    std::array<std::array<glm::vec3, 8>, kMeshes> corners_{}; // of each mesh's bounding box
    std::vector<View> views_;
    // The screen box of each copy of views_[boxesView_], in drawing order; worked out once a
    // frame, when it is first drawn in parts.
    std::vector<PixelBox> boxes_;
    std::size_t boxesView_ = static_cast<std::size_t>(-1);
    View culled_;
    GLuint culledBuffer_ = 0;
    std::size_t culledCapacity_ = 0; // bytes
    std::vector<View> lastViews_;
    std::vector<std::vector<Slot>> slots_; // by view, by entry id
    std::vector<Patched> patched_;
    bool kept_ = false; // this frame's views are last frame's, patched
    std::size_t uploadedBytes_ = 0;
    std::size_t viewCount_ = 0;
    std::size_t lastViewCount_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // bytes
    int lastDrawCalls_ = 0;
    int lastInstances_ = 0;
};

} // namespace engine
