#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/TransformListener.h"

namespace engine {

// The meshes as the renderer reads them: one dense entry per enabled mesh component (its world
// matrix, colour, shape and layer), made and dropped by the component as it is enabled and
// disabled, and brought up to date at the end of each frame step (EndFrame). An entry is read
// again only when it was marked: by a transform notice for its object (the scene's listener
// list, as physics hears them), or by a colour or shape that differs from the entry's (the game
// writes those as fields, so EndFrame looks at each once).
//
// Each frame step records what it changed: every entry that changed, with its state before.
// Entries that came or went, or that changed shape or layer or moved between the opaque, the
// mirrored, the see-through and the unseen, or between a coarse and a fine sphere (Coarse),
// restructure the frame: the renderer then gathers anew. A renderer that drew the frame before
// needs nothing else; one that missed a frame, or draws with changes pending (no step since),
// gathers anew too.
class RenderWorld final : public TransformListener {
public:
    struct Mesh {
        const MeshRenderer* Owner = nullptr; // null: a free slot
        glm::mat4 Model{1.0f};
        glm::vec4 Color{1.0f};
        PrimitiveShape Shape = PrimitiveShape::Box;
        int Layer = 0;
        bool operator==(const Mesh&) const = default;
    };
    struct Change {
        int Id = -1;
        Mesh Before;
    };

    RenderWorld() = default;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The entry's id, for as long as the mesh is enabled.
    int AddMesh(const MeshRenderer& mesh);
    void DropMesh(int id);
    void ObjectChanged(GameObject& object) override;
    // Reads the marked entries again and records the frame's changes.
    void EndFrame();

    const Mesh& MeshAt(int id) const { return meshes_[static_cast<std::size_t>(id)]; }
    // Ids run from 0 below this.
    int IdLimit() const { return static_cast<int>(meshes_.size()); }
    // Frame steps ended so far.
    long Frame() const { return frame_; }
    // What the last frame step changed.
    const std::vector<Change>& LastChanges() const { return changes_; }
    bool LastRestructured() const { return restructured_; }
    // A transform notice, or a mesh that came or went, since the last frame step ended (colours
    // and shapes written as fields are found by the next step).
    bool Pending() const { return pending_; }

    // A sphere that is small in the world (trees, bushes) is drawn with fewer vertices: they are
    // most of an island's, and a large one (a cloud) would show the facets.
    static bool Coarse(PrimitiveShape shape, const glm::mat4& model);
    static constexpr float CoarseBelow = 1.0f; // world units across its widest axis

private:
    void Mark(int id);
    // Which batch of the renderer's an entry falls in; a change of it restructures.
    static int DrawClass(const Mesh& mesh);
    static Mesh Read(const MeshRenderer& mesh);

    std::vector<Mesh> meshes_;
    std::vector<char> marked_; // by id
    std::vector<int> markedIds_;
    std::vector<int> free_;
    std::vector<Change> changes_;
    long frame_ = 0;
    bool restructured_ = true;
    bool restructurePending_ = true;
    bool pending_ = true;
};

} // namespace engine
