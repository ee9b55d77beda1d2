/*
 * Keeps a dense copy of the enabled meshes' drawing state and works out what changed in each frame
 * step. Adding and dropping take effect on the slots at once, while transform notices only mark an
 * id. EndFrame then reads the marked entries again and publishes the differences, which stay
 * readable until the next EndFrame.
 */
#include "platform/graphics/RenderWorld.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

RenderWorld::Mesh RenderWorld::Read(const MeshRenderer& mesh) {
    return {&mesh, mesh.Object().LocalToWorld(), mesh.Color, mesh.Shape, mesh.Object().Layer()};
}

// Gives 0 for unseen, 1 for see-through, 2 for mirrored and 3 for opaque, plus 4 for a coarse
// sphere: a small half-transparent sphere is 5. A negative determinant means the scale mirrors the
// shape, which reverses its triangles' winding.
int RenderWorld::DrawClass(const Mesh& mesh) {
    const int coarse = Coarse(mesh.Shape, mesh.Model) ? 4 : 0;
    if (mesh.Color.a <= 0.0f)
        return 0;
    if (mesh.Color.a < 1.0f)
        return 1 + coarse;
    return (glm::determinant(glm::mat3(mesh.Model)) < 0.0f ? 2 : 3) + coarse;
}

bool RenderWorld::Coarse(PrimitiveShape shape, const glm::mat4& model) {
    if (shape != PrimitiveShape::Sphere)
        return false;
    // The matrix columns' lengths are the world scale along each axis, so a sphere scaled 0.5,
    // 0.5, 2 counts as 2 and stays fine.
    const float widest =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return widest < CoarseBelow;
}

int RenderWorld::AddMesh(const MeshRenderer& mesh) {
    int id = IdLimit();
    // Freed slots are reused first. meshes_ and marked_ grow together, because both are indexed by
    // id.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        meshes_.emplace_back();
        marked_.push_back(0);
    }
    meshes_[static_cast<std::size_t>(id)] = Read(mesh);
    restructurePending_ = pending_ = true;
    return id;
}

void RenderWorld::DropMesh(int id) {
    if (id < 0 || id >= IdLimit())
        return;
    meshes_[static_cast<std::size_t>(id)] = Mesh{};
    free_.push_back(id);
    restructurePending_ = pending_ = true;
}

void RenderWorld::ObjectChanged(GameObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(object.GetComponentAt(i));
            mesh && mesh->RenderId() >= 0)
            Mark(mesh->RenderId());
}

void RenderWorld::Mark(int id) {
    char& marked = marked_[static_cast<std::size_t>(id)];
    // The flag keeps an id in the list once, however often its object moves within a frame.
    if (marked)
        return;
    marked = 1;
    markedIds_.push_back(id);
    pending_ = true;
}

void RenderWorld::EndFrame() {
    // This must run before the marked entries are read, so that colour and shape writes are
    // recorded in the same step.
    for (std::size_t id = 0; id < meshes_.size(); ++id)
        if (const Mesh& mesh = meshes_[id];
            mesh.Owner && (mesh.Owner->Color != mesh.Color || mesh.Owner->Shape != mesh.Shape))
            Mark(static_cast<int>(id));
    changes_.clear();
    restructured_ = restructurePending_;
    for (const int id : markedIds_) {
        // Cleared even for a dropped slot; otherwise a mesh that later reuses the id could never
        // be marked.
        marked_[static_cast<std::size_t>(id)] = 0;
        Mesh& mesh = meshes_[static_cast<std::size_t>(id)];
        if (!mesh.Owner)
            continue;
        const Mesh before = mesh;
        mesh = Read(*mesh.Owner);
        if (mesh == before)
            continue; // moved and put back
        // Fading alpha from 1 to 0.5 moves an opaque mesh from class 3 to 1 and restructures; a
        // plain move only records a change.
        if (mesh.Shape != before.Shape || mesh.Layer != before.Layer ||
            DrawClass(mesh) != DrawClass(before))
            restructured_ = true;
        changes_.push_back({id, before});
    }
    markedIds_.clear();
    restructurePending_ = pending_ = false;
    ++frame_;
}

} // namespace engine
