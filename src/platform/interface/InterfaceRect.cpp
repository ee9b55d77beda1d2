/*
 * Works out a rectangle's size and its pivot's place from anchors, pivot, size delta and position,
 * and answers corner and ray queries from the result. RefreshSelf does the layout and needs the
 * parent's rectangle to be current, so Refresh works from the topmost rectangle down and
 * ResizeChildren carries a change on to the descendants. The object's local position and the
 * stored Position describe the same place; lastParent_, lastLocal_ and synced_ record the last
 * layout, so the next one can tell which of the two was changed.
 */
#include "platform/interface/InterfaceRect.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Intersect.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Read like any [x, y]; a copy is marked, so assigning it lays the copy out.
template <> struct FieldCodec<RectPosition> {
    static constexpr const char* Expected = "[x, y]";
    static void Read(RectPosition& slot, const nlohmann::json& value, FieldContext&) {
        slot.Value = detail::Vector<2>(value, Expected);
    }
    static RectPosition Copy(const RectPosition& value, const CopyContext&) {
        RectPosition copy(value);
        copy.FromCopy = true;
        return copy;
    }
};

RectPosition& RectPosition::operator=(const RectPosition& other) {
    Value = other.Value;
    // The mark is read from other but not kept here, so assigning from this slot later does not
    // lay anything out.
    if (other.FromCopy && Owner)
        Owner->LayOutCopy();
    return *this;
}

void InterfaceRect::Describe(FieldList<InterfaceRect>& fields) {
    fields.Add("AnchorMin", &InterfaceRect::anchorMin_);
    fields.Add("AnchorMax", &InterfaceRect::anchorMax_);
    fields.Add("Pivot", &InterfaceRect::pivot_);
    fields.Add("Size", &InterfaceRect::sizeDelta_);
    fields.Add("CatchesPointer", &InterfaceRect::CatchesPointer);
    // Last: copying it lays the copy out, with every other field in place.
    fields.Add("Position", &InterfaceRect::position_);
}

void InterfaceRect::LayOutCopy() {
    // With synced_ cleared, RefreshSelf takes the copied Position as the truth instead of reading
    // the object's local position as a move.
    synced_ = false;
    Refresh();
}

// --- fields

glm::vec2 InterfaceRect::Position() {
    Refresh();
    return position_.Value;
}

void InterfaceRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Takes in a pending move of the object while the old anchors still hold; after the change the
    // same move would be measured from the wrong reference point.
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    RefreshSelf(ParentRect());
    ResizeChildren();
}

void InterfaceRect::SetPivot(glm::vec2 pivot) {
    Refresh();
    pivot_ = pivot;
    RefreshSelf(ParentRect());
    // The size stays the same, but children are placed relative to this pivot, so their local
    // positions shift.
    ResizeChildren();
}

void InterfaceRect::SetPosition(glm::vec2 position) {
    // A pending move has to be absorbed before the new value is stored, or RefreshSelf would
    // overwrite that value with the moved place.
    Refresh();
    position_.Value = position;
    RefreshSelf(ParentRect());
}

void InterfaceRect::SetSizeDelta(glm::vec2 size) {
    Refresh();
    sizeDelta_ = size;
    RefreshSelf(ParentRect());
    ResizeChildren();
}

glm::vec2 InterfaceRect::OffsetMin() {
    Refresh();
    // The const overload does the arithmetic; without as_const this would call itself.
    return std::as_const(*this).OffsetMin();
}

glm::vec2 InterfaceRect::OffsetMin() const {
    return position_.Value - sizeDelta_ * pivot_;
}

glm::vec2 InterfaceRect::OffsetMax() {
    Refresh();
    return std::as_const(*this).OffsetMax();
}

glm::vec2 InterfaceRect::OffsetMax() const {
    return position_.Value + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void InterfaceRect::SetOffsetMin(glm::vec2 offset) {
    SetOffsets(offset, OffsetMax());
}

void InterfaceRect::SetOffsetMax(glm::vec2 offset) {
    SetOffsets(OffsetMin(), offset);
}

// Does not refresh first: both callers do so by reading the other corner through the non-const
// getter. With offsets 10 and -10 and pivot 0.5, the size delta is -20 and the position 10 + -20 *
// 0.5 = 0.
void InterfaceRect::SetOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta_ = max - min;
    position_.Value = min + sizeDelta_ * pivot_;
    RefreshSelf(ParentRect());
    ResizeChildren();
}

// --- geometry

glm::vec2 InterfaceRect::Size() {
    Refresh();
    return size_;
}

glm::vec2 InterfaceRect::LocalMin() {
    Refresh();
    return std::as_const(*this).LocalMin();
}

glm::vec2 InterfaceRect::LocalMax() {
    Refresh();
    return std::as_const(*this).LocalMax();
}

std::array<glm::vec3, 4> InterfaceRect::WorldCorners() {
    Refresh();
    return std::as_const(*this).WorldCorners();
}

std::array<glm::vec3, 4> InterfaceRect::WorldCorners() const {
    const glm::vec2 min = LocalMin();
    const glm::vec2 max = min + size_;
    const GameObject& object = Object();
    return {
        object.TransformPoint({min.x, min.y, 0.0f}), object.TransformPoint({max.x, min.y, 0.0f}),
        object.TransformPoint({max.x, max.y, 0.0f}), object.TransformPoint({min.x, max.y, 0.0f})};
}

glm::vec3 InterfaceRect::WorldNormal() const {
    return glm::normalize(Object().TransformDirection({0.0f, 0.0f, 1.0f}));
}

Ray InterfaceRect::PixelRay(glm::vec2 screen) {
    // World x and y are taken as pixels here. The ray starts at z = 10000, so HitByRay rejects an
    // element above that height as lying behind the start.
    return {{screen.x, screen.y, 1.0e4f}, {0.0f, 0.0f, -1.0f}};
}

bool InterfaceRect::CastScreenPoint(glm::vec2 screen, const Camera* camera, glm::vec3& world) {
    Refresh();
    return std::as_const(*this).CastScreenPoint(screen, camera, world);
}

bool InterfaceRect::CastScreenPoint(glm::vec2 screen, const Camera* camera,
                                    glm::vec3& world) const {
    const glm::vec3 origin = Object().Position();
    const glm::vec3 normal = WorldNormal();
    if (camera)
        return camera->ScreenPointToPlane(screen, origin, normal, world);
    const Ray ray = PixelRay(screen);
    float distance = 0.0f;
    if (!Intersect::RayPlane(ray, origin, normal, distance))
        return false;
    world = ray.GetPoint(distance);
    return true;
}

bool InterfaceRect::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) {
    Refresh();
    return std::as_const(*this).ContainsScreenPoint(screen, camera);
}

bool InterfaceRect::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const {
    glm::vec3 world;
    return HitByRay(camera ? camera->ScreenPointToRay(screen) : PixelRay(screen), world);
}

// Tests in local space, where the rectangle lies in the plane z = 0 with its pivot at the origin.
// Edges count as inside, and a negative size on either axis can never be hit.
bool InterfaceRect::HitByRay(const Ray& ray, glm::vec3& world) const {
    const glm::mat4& toLocal = WorldToLocalCached();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.Origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.Direction, 0.0f));
    if (std::abs(direction.z) < 1e-12f)
        return false;
    // The local direction is not normalized, so this distance also holds along the world ray. At
    // scale 2, a ray from z = 10 straight down becomes z = 5 with direction -0.5, and the distance
    // is still 10.
    const float distance = -origin.z / direction.z;
    if (distance < 0.0f)
        return false;
    const glm::vec2 point = glm::vec2(origin + direction * distance);
    const glm::vec2 min = -pivot_ * size_;
    const glm::vec2 max = min + size_;
    if (point.x < min.x || point.x > max.x || point.y < min.y || point.y > max.y)
        return false;
    world = ray.GetPoint(distance);
    return true;
}

// The reference is to the cached matrix, which a later call overwrites once the transform version
// has changed.
const glm::mat4& InterfaceRect::WorldToLocalCached() const {
    const unsigned version = Object().TransformVersion();
    if (version != inverseVersion_) {
        worldToLocal_ = glm::inverse(Object().LocalToWorld());
        inverseVersion_ = version;
    }
    return worldToLocal_;
}

// --- layout

InterfaceRect* InterfaceRect::ParentRect() {
    GameObject* parent = Object().Parent();
    return parent ? parent->GetComponent<InterfaceRect>() : nullptr;
}

// The point of the parent's rectangle that Position is measured from.
glm::vec2 InterfaceRect::ParentReference(const InterfaceRect& parent) const {
    // For a parent 200 wide with pivot 0.5, anchors 0 and 1 and an own pivot of 0.25, the result
    // is -100 + 200 * 0.25 = -50.
    const glm::vec2 parentMin = -parent.pivot_ * parent.size_;
    return parentMin + parent.size_ * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void InterfaceRect::Refresh() {
    InterfaceRect* parent = ParentRect();
    // The parent goes first because RefreshSelf reads its size_. The climb ends at the first
    // parent object without a rectangle.
    if (parent)
        parent->Refresh();
    RefreshSelf(parent);
}

void InterfaceRect::ResizeChildren() {
    GameObject& object = Object();
    for (int i = 0; i < object.ChildCount(); ++i)
        if (InterfaceRect* child = object.GetChild(i)->GetComponent<InterfaceRect>()) {
            // This level must be done before the next, since grandchildren take their size from
            // the child. A child without a rectangle ends the walk down its branch.
            child->RefreshSelf(this);
            child->ResizeChildren();
        }
}

void InterfaceRect::RefreshSelf(const InterfaceRect* parent) {
    GameObject& object = Object();
    const GameObject* parentObject = object.Parent();
    const glm::vec3 local = object.LocalPosition();
    glm::vec2 placed(local);
    if (!parent) {
        size_ = sizeDelta_;
    } else {
        // A parent 200 wide with anchors 0 and 1 and a size delta of -20 gives 180; with both
        // anchors at one point the parent's size drops out.
        size_ = parent->size_ * (anchorMax_ - anchorMin_) + sizeDelta_;
        const glm::vec2 reference = ParentReference(*parent);
        // Before the first layout there is nothing to compare with, so the stored fields win.
        // Afterwards a new parent or a changed local position means the object was moved from
        // outside.
        const bool moved = synced_ && (parentObject != lastParent_ || placed != lastLocal_);
        if (moved) {
            // With the reference at -50, an object moved to -30 gets Position 20.
            position_.Value = placed - reference;
        } else if (reference + position_.Value != placed) {
            placed = reference + position_.Value;
            object.SetLocalPosition({placed, local.z});
        }
    }
    lastParent_ = parentObject;
    // Stores the place just written, so the layout's own change is not taken for a move next time.
    lastLocal_ = placed;
    synced_ = true;
}

} // namespace engine
