/*
 * Sorts the visible mesh components of each view into batches of per-copy records, sends the
 * records to a GL buffer and draws each filled batch with one instanced call. A full frame runs
 * BeginFrame, Gather for each view, Upload, then Draw. Keep stands in for the first three when the
 * batches still fit, and finds the records to rewrite through the slots Gather noted. AddChanges
 * compares record bytes, or reads what Keep patched, to mark the screen areas that differ. Draw
 * can be limited to boxes, for which Cull copies the records that meet them into a second buffer.
 */
#include "render/WorldPass.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "render/DirtyRegion.h"
#include "render/PrimitiveMeshes.h"

namespace engine {

namespace {

// Lit per vertex: the shapes are flat-faced or smooth enough, and a software rasteriser pays
// for every instruction of the fragment shader on every pixel.
constexpr const char* kWorldVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColour;
void main() {
    float diffuse = max(dot(normalize(aNormalMatrix * aNormal), uToLight), 0.0);
    vColour = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse), aColor.a);
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Word for word the interface's plain-quad shader: a software GL keeps what it builds for a
// shader and state by their content, so the see-through shapes and the plain quads share one.
constexpr const char* kWorldFragmentShader = R"(
precision mediump float;
in vec4 vColour;
out vec4 fragColor;
void main() {
    fragColor = vColour;
}
)";

void Fill(MeshInstance& instance, const glm::mat4& model, const glm::vec4& color) {
    std::memcpy(instance.Model, glm::value_ptr(model), sizeof(instance.Model));
    // Uneven scale would tilt normals off their surface, hence the inverse transpose: a scale of
    // (2, 1, 1) gives a normal matrix with the diagonal (0.5, 1, 1). The length this changes is
    // put right by the normalize in the vertex shader.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    for (int column = 0; column < 3; ++column) {
        instance.NormalMatrix[column * 4 + 0] = normal[column].x;
        instance.NormalMatrix[column * 4 + 1] = normal[column].y;
        instance.NormalMatrix[column * 4 + 2] = normal[column].z;
        // The fourth float of each column holds no data, but it needs a fixed value because
        // AddChanges compares whole records with memcmp.
        instance.NormalMatrix[column * 4 + 3] = 0.0f;
    }
    std::memcpy(instance.Color, glm::value_ptr(color), sizeof(instance.Color));
}

} // namespace

// Needs a current GL context. The two instance buffers only get names here; Upload and Cull give
// them storage once there are copies to hold.
WorldPass::WorldPass() : shader_(kWorldVertexShader, kWorldFragmentShader) {
    viewProjectionAt_ = shader_.Uniform("uViewProjection");
    toLightAt_ = shader_.Uniform("uToLight");
    lightColorAt_ = shader_.Uniform("uLightColor");
    ambientAt_ = shader_.Uniform("uAmbient");
    for (int shape = 0; shape < kMeshes; ++shape) {
        const MeshData data = shape == kCoarseSphere
                                  ? PrimitiveMeshes::CoarseSphere()
                                  : PrimitiveMeshes::Build(static_cast<PrimitiveShape>(shape));
        glm::vec3 low(0.0f), high(0.0f);
        // The box starts at a real vertex, not at the origin, or a mesh spanning x from 2 to 3
        // would get a box from 0 to 3. A mesh without vertices keeps a box of no size at the
        // origin.
        if (!data.Vertices.empty())
            low = high = data.Vertices.front().Position;
        for (const MeshVertex& vertex : data.Vertices) {
            low = glm::min(low, vertex.Position);
            high = glm::max(high, vertex.Position);
        }
        // The bits of the corner number pick low or high for x, y and z: corner 5 (binary 101) is
        // high x, low y, high z.
        for (int corner = 0; corner < 8; ++corner)
            corners_[shape][corner] = {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                       corner & 4 ? high.z : low.z};
        meshes_[shape] = std::make_unique<GpuMesh>(data);
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &culledBuffer_);
}

WorldPass::~WorldPass() {
    glDeleteBuffers(1, &culledBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

WorldPass::Lighting WorldPass::LightingOf(const Light* light) {
    Lighting lighting; // without a light, colours show as they are
    if (light) {
        // The shader takes the dot product with the direction towards the light, so the light's
        // own direction is turned round. It does not normalise this vector, so any length other
        // than 1 would scale the diffuse light.
        lighting.ToLight = -light->Direction();
        lighting.LightColor = glm::vec3(light->Color) * light->Intensity;
        lighting.Ambient = glm::vec3(light->Ambient);
    }
    return lighting;
}

// Swapping hands the gathered copies to lastViews_ without copying and gives views_ older vectors
// whose memory is used again. Those still hold old records, so only the first viewCount_ views
// count as filled, and Gather clears each one before use.
void WorldPass::BeginFrame() {
    views_.swap(lastViews_);
    lastViewCount_ = viewCount_;
    viewCount_ = 0;
    boxesView_ = static_cast<std::size_t>(-1);
    kept_ = false;
    patched_.clear();
    uploadedBytes_ = 0;
}

// The patched list is emptied even when nothing changed, so AddChanges then reports no difference.
// Shape and group are not chosen again here: a change that would put a copy into another batch,
// such as its alpha dropping from 1 to 0.5, needs a full Gather.
void WorldPass::Keep(const RenderWorld& world, bool withLastChanges) {
    kept_ = true;
    patched_.clear();
    uploadedBytes_ = 0;
    if (!withLastChanges || world.LastChanges().empty())
        return;
    // The boxes Cull worked out belong to the old places of the copies, so they are dropped.
    boxesView_ = static_cast<std::size_t>(-1);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (const RenderWorld::Change& change : world.LastChanges()) {
        const RenderWorld::Mesh& mesh = world.MeshAt(change.Id);
        for (std::size_t v = 0; v < viewCount_; ++v) {
            const std::vector<Slot>& slots = slots_[v];
            // A batch of -1 marks an entry that Gather left out of this view, for instance by its
            // layer, so there is no record to rewrite.
            if (change.Id >= static_cast<int>(slots.size()) || slots[change.Id].Batch < 0)
                continue;
            const Slot slot = slots[change.Id];
            Batch& batch = views_[v][static_cast<std::size_t>(slot.Batch)];
            MeshInstance& instance = batch.Instances[static_cast<std::size_t>(slot.Index)];
            Patched& patched = patched_.emplace_back();
            patched.View = v;
            patched.Shape = slot.Batch % kMeshes;
            // The old record has to be saved before Fill overwrites it: AddChanges needs both
            // places, so that the pixels the copy has left are drawn again too.
            patched.Before = instance;
            Fill(instance, mesh.Model, mesh.Color);
            patched.After = instance;
            // Written in place at the offset Upload gave the batch. The buffer must not get fresh
            // storage here, as the records of all the unchanged copies are still needed from it.
            glBufferSubData(
                GL_ARRAY_BUFFER,
                static_cast<GLintptr>(batch.ByteOffset +
                                      static_cast<std::size_t>(slot.Index) * sizeof(MeshInstance)),
                sizeof(MeshInstance), &instance);
            uploadedBytes_ += sizeof(MeshInstance);
        }
    }
}

int WorldPass::Gather(const std::vector<const MeshRenderer*>& meshes, int cullingMask,
                      const RenderWorld& world) {
    // views_ trades places with lastViews_ each frame while slots_ does not, so the two can differ
    // in length and are grown separately.
    if (viewCount_ == views_.size())
        views_.emplace_back();
    if (viewCount_ == slots_.size())
        slots_.emplace_back();
    View& view = views_[viewCount_];
    for (Batch& batch : view)
        batch.Instances.clear();
    std::vector<Slot>& slots = slots_[viewCount_];
    // Every entry starts as not shown, and only the meshes that pass the tests below get a slot.
    // This also clears what an earlier frame left for the same view number.
    slots.assign(static_cast<std::size_t>(world.IdLimit()), Slot{});
    for (const MeshRenderer* mesh : meshes) {
        const int layer = mesh->Object().Layer();
        // Each layer is one bit of the mask: layer 3 is shown when the bit of value 8 is set.
        if ((static_cast<unsigned>(cullingMask) & (1u << layer)) == 0)
            continue;
        int shape = static_cast<int>(mesh->Shape);
        if (shape < 0 || shape >= kShapes || mesh->Color.a <= 0.0f)
            continue;
        const glm::mat4& model = mesh->Object().LocalToWorld();
        if (RenderWorld::Coarse(mesh->Shape, model))
            shape = kCoarseSphere;
        // Transparency is tested first, so a mirrored see-through copy lands in SeeThrough, where
        // no faces are culled and winding does not matter. A scale of (-1, 1, 1) has a negative
        // determinant and is Mirrored, while (-1, -1, 1) turns the winding twice and stays Opaque.
        const Group group = mesh->Color.a < 1.0f                        ? Group::SeeThrough
                            : glm::determinant(glm::mat3(model)) < 0.0f ? Group::Mirrored
                                                                        : Group::Opaque;
        std::vector<MeshInstance>& instances = BatchOf(view, group, shape).Instances;
        // Noted before the record is added, so the present size of the batch is the index the new
        // record will get.
        if (const int id = mesh->RenderId(); id >= 0 && id < world.IdLimit())
            slots[static_cast<std::size_t>(id)] = {static_cast<int>(group) * kMeshes + shape,
                                                   static_cast<int>(instances.size())};
        Fill(instances.emplace_back(), model, mesh->Color);
    }
    return static_cast<int>(viewCount_++);
}

// Lays the batches of all views end to end in one buffer. The offsets are set even for empty
// batches, and both Draw and Keep rely on them afterwards.
void WorldPass::Upload() {
    std::size_t total = 0;
    for (std::size_t v = 0; v < viewCount_; ++v)
        for (Batch& batch : views_[v]) {
            batch.ByteOffset = total;
            total += batch.Instances.size() * sizeof(MeshInstance);
        }
    uploadedBytes_ = total;
    if (total == 0)
        return;
    // Doubling leaves room to grow: a first frame of 1000 bytes reserves 2000, and a later one of
    // 1900 still fits.
    if (total > instanceCapacity_)
        instanceCapacity_ = total * 2;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    for (std::size_t v = 0; v < viewCount_; ++v)
        for (const Batch& batch : views_[v])
            if (!batch.Instances.empty())
                glBufferSubData(
                    GL_ARRAY_BUFFER, static_cast<GLintptr>(batch.ByteOffset),
                    static_cast<GLsizeiptr>(batch.Instances.size() * sizeof(MeshInstance)),
                    batch.Instances.data());
}

void WorldPass::Draw(int viewIndex, const glm::mat4& viewProjection, const Lighting& lighting,
                     std::span<const PixelBox> boxes, int width, int height) {
    lastDrawCalls_ = 0;
    lastInstances_ = 0;
    const auto index = static_cast<std::size_t>(viewIndex);
    GLuint buffer = instanceBuffer_;
    // The batches and the buffer have to be switched together, since the offsets in culled_ are
    // only right for culledBuffer_.
    if (!boxes.empty()) {
        Cull(index, viewProjection, boxes, width, height);
        buffer = culledBuffer_;
    }
    const View& view = boxes.empty() ? views_[index] : culled_;
    SetLighting(viewProjection, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The solid groups go first and write depth, so that see-through copies behind them are
    // rejected by the depth test.
    DrawBatches(view, Group::Opaque, buffer);
    DrawBatches(view, Group::Mirrored, buffer);
    // Blended as the interface's plain quads are, which keeps the picture opaque and lets the
    // two share their built code.
    glEnable(GL_BLEND);
    // Alpha has factors of its own: a copy with alpha 0.5 over a pixel with alpha 1 gives 0.5 + 1
    // * 0.5 = 1. With the colour factors it would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(view, Group::SeeThrough, buffer);
    // Depth writes are turned on again because a later glClear of the depth buffer obeys this
    // mask. Blending and the depth test are left on.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void WorldPass::Warm(bool seeThrough) {
    BeginFrame();
    if (views_.empty())
        views_.emplace_back();
    // After the swap in BeginFrame this view can still hold copies of an older frame, which would
    // be uploaded and drawn along with the one added below.
    for (Batch& batch : views_.front())
        batch.Instances.clear();
    viewCount_ = 1;
    const Group group = seeThrough ? Group::SeeThrough : Group::Opaque;
    // With an identity view-projection w stays 1, so depths around 10 lie well past the far limit
    // of 1 and the triangles are clipped.
    glm::mat4 beyondFarPlane(1.0f); // drawn with no view: fills nothing
    beyondFarPlane[3].z = 10.0f;
    Fill(BatchOf(views_.front(), group, 0).Instances.emplace_back(), beyondFarPlane,
         glm::vec4(1.0f, 1.0f, 1.0f, seeThrough ? 0.5f : 1.0f));
    Upload();
    Draw(0, glm::mat4(1.0f), Lighting{});
}

void WorldPass::AddChanges(int viewIndex, int lastViewIndex, const glm::mat4& viewProjection,
                           DirtyRegion& region) const {
    const auto index = static_cast<std::size_t>(viewIndex);
    // A kept frame differs from the last one only by its patched records, so the last view index
    // is not used.
    if (kept_) {
        for (const Patched& patched : patched_)
            if (patched.View == index) {
                AddCopy(patched.Before, patched.Shape, viewProjection, region);
                AddCopy(patched.After, patched.Shape, viewProjection, region);
            }
        return;
    }
    // A negative index turns into a huge number and fails the range check, so the view is compared
    // with an empty one and every copy in it counts as new.
    const auto lastIndex = static_cast<std::size_t>(lastViewIndex);
    static const View kNone{};
    const View& now = index < viewCount_ ? views_[index] : kNone;
    const View& before = lastIndex < lastViewCount_ ? lastViews_[lastIndex] : kNone;
    for (std::size_t b = 0; b < now.size() && !region.All(); ++b) {
        const int shape = static_cast<int>(b % kMeshes);
        const std::vector<MeshInstance>& a = now[b].Instances;
        const std::vector<MeshInstance>& c = before[b].Instances;
        // Copies are compared in drawing order: whatever shifts, the pixels it touched and
        // touches are drawn again, so order-dependent blending stays right.
        const std::size_t common = std::min(a.size(), c.size());
        for (std::size_t i = 0; i < common; ++i)
            if (std::memcmp(&a[i], &c[i], sizeof(MeshInstance)) != 0) {
                AddCopy(a[i], shape, viewProjection, region);
                AddCopy(c[i], shape, viewProjection, region);
            }
        // Copies past the shorter list came or went: with 3 now and 5 before, the first 3 are
        // compared and the last 2 of the old list are added.
        for (std::size_t i = common; i < a.size(); ++i)
            AddCopy(a[i], shape, viewProjection, region);
        for (std::size_t i = common; i < c.size(); ++i)
            AddCopy(c[i], shape, viewProjection, region);
    }
}

void WorldPass::AddCopy(const MeshInstance& instance, int shape, const glm::mat4& viewProjection,
                        DirtyRegion& region) const {
    region.AddProjected(viewProjection * glm::make_mat4(instance.Model), corners_[shape]);
}

void WorldPass::SetLighting(const glm::mat4& viewProjection, const Lighting& lighting) const {
    // glUniform calls write to the program in use, so this has to come first.
    shader_.Use();
    glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(toLightAt_, 1, glm::value_ptr(lighting.ToLight));
    glUniform3fv(lightColorAt_, 1, glm::value_ptr(lighting.LightColor));
    glUniform3fv(ambientAt_, 1, glm::value_ptr(lighting.Ambient));
}

void WorldPass::Cull(std::size_t index, const glm::mat4& viewProjection,
                     std::span<const PixelBox> boxes, int width, int height) {
    const View& view = views_[index];
    // The boxes are kept by view number alone, so all draws of one view within a frame have to
    // pass the same viewProjection and screen size. Drawing another view in between makes them be
    // worked out again.
    if (boxesView_ != index) {
        boxes_.clear();
        for (std::size_t b = 0; b < view.size(); ++b)
            for (const MeshInstance& instance : view[b].Instances)
                boxes_.push_back(DirtyRegion::ProjectedBox(
                    viewProjection * glm::make_mat4(instance.Model),
                    corners_[static_cast<int>(b % kMeshes)], width, height));
        boxesView_ = index;
    }
    // Order within each batch stays, so see-through copies blend as in a whole frame.
    std::size_t at = 0, total = 0;
    for (std::size_t b = 0; b < view.size(); ++b) {
        std::vector<MeshInstance>& kept = culled_[b].Instances;
        kept.clear();
        for (const MeshInstance& instance : view[b].Instances) {
            // The boxes lie in one flat list in the order of this loop, so the position has to
            // advance for each copy, kept or not.
            if (boxes_[at++].MeetsAny(boxes))
                kept.push_back(instance);
        }
        culled_[b].ByteOffset = total;
        total += kept.size() * sizeof(MeshInstance);
    }
    // With nothing kept all culled batches are empty, and DrawBatches skips them without touching
    // the buffer.
    if (total == 0)
        return;
    if (total > culledCapacity_)
        culledCapacity_ = total * 2;
    glBindBuffer(GL_ARRAY_BUFFER, culledBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(culledCapacity_), nullptr,
                 GL_STREAM_DRAW);
    for (const Batch& batch : culled_)
        if (!batch.Instances.empty())
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(batch.ByteOffset),
                            static_cast<GLsizeiptr>(batch.Instances.size() * sizeof(MeshInstance)),
                            batch.Instances.data());
}

void WorldPass::DrawBatches(const View& view, Group group, GLuint buffer) {
    // A software rasteriser pays for every back face it fills. Flat shapes are seen from both
    // sides, and see-through shapes show their far side through the near one.
    glFrontFace(group == Group::Mirrored ? GL_CW : GL_CCW);
    for (int shape = 0; shape < kMeshes; ++shape) {
        const Batch& batch = BatchOf(view, group, shape);
        if (batch.Instances.empty())
            continue;
        // Closed solid shapes hide their own back faces, so these can be dropped. The setting is
        // made anew for each batch, as the one before may have left it either way.
        const bool cull = group != Group::SeeThrough &&
                          shape != static_cast<int>(PrimitiveShape::Plane) &&
                          shape != static_cast<int>(PrimitiveShape::Disc);
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        meshes_[shape]->BindInstances(buffer, batch.ByteOffset);
        meshes_[shape]->DrawInstanced(static_cast<int>(batch.Instances.size()));
        ++lastDrawCalls_;
        lastInstances_ += static_cast<int>(batch.Instances.size());
    }
}

} // namespace engine
