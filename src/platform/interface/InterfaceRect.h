#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;
class InterfaceRect;

// The stored Position of a rectangle. A template copy lays its rectangle out as soon as its
// fields are copied, so that code moving the copy before its first frame moves it for good.
struct RectPosition {
    glm::vec2 Value{0.0f};
    bool FromCopy = false;
    InterfaceRect* Owner = nullptr; // stays with its rectangle; never copied

    RectPosition() = default;
    RectPosition(const RectPosition& other) : Value(other.Value), FromCopy(other.FromCopy) {}
    RectPosition& operator=(const RectPosition& other);
};

// The rectangle of an interface element, laid out inside the rectangle of its parent object.
//
// Anchors are fractions of the parent rectangle (0,0 its lower-left, 1,1 its upper-right); the
// pivot is a fraction of this rectangle. With both anchors at one point, Size is the size and
// Position the pivot's offset from that point. With the anchors apart, the rectangle stretches
// with the parent and Size is what it adds to the anchors' span (negative for margins). The two
// corner offsets say the same thing: the lower-left corner from the lower-left anchor, the
// upper-right corner from the upper-right anchor.
//
// The object's local position is kept at the pivot (x, y; z is left alone), so the rectangle's
// own local space has the pivot at its origin. Moving the object (SetLocalPosition, tweens,
// SetParent) moves the rectangle: the new local position is taken as the new Position. After a
// change of parent the local position is what counts; otherwise the stored fields do, and the
// local position follows them when the parent's rectangle changes. A rectangle whose parent has
// no rectangle (a canvas root, a detached copy) is placed by its transform alone.
class InterfaceRect : public Component {
public:
    InterfaceRect() { position_.Owner = this; }
    static void Describe(FieldList<InterfaceRect>& fields);

    // Whether the element stops the pointer: presses go to the topmost element that catches,
    // and a pointer that goes down on one belongs to the interface, not to the world.
    bool CatchesPointer = false;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The reads below come in two forms. On a rectangle the caller may change, each first lays
    // the rectangle (and the ones above it) out, so it is current even mid-frame. On a const
    // rectangle (the renderer's view) each reads the layout as it was last made: by a setter,
    // or by the frame step, which lays out every canvas at its end.
    glm::vec2 Position();
    glm::vec2 Position() const { return position_.Value; }
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax();
    glm::vec2 OffsetMax() const;
    // The laid-out size, in the object's local units.
    glm::vec2 Size();
    glm::vec2 Size() const { return size_; }
    // Lower-left and upper-right corners in the object's local space (pivot at the origin).
    glm::vec2 LocalMin();
    glm::vec2 LocalMin() const { return -pivot_ * size_; }
    glm::vec2 LocalMax();
    glm::vec2 LocalMax() const { return LocalMin() + size_; }
    // World corners, counter-clockwise from the lower-left: lower-left, lower-right,
    // upper-right, upper-left. This is what the renderer draws.
    std::array<glm::vec3, 4> WorldCorners();
    std::array<glm::vec3, 4> WorldCorners() const;
    glm::vec3 WorldNormal() const;

    // Where the line of sight through a screen point meets this rectangle's plane, seen through
    // camera (null: a screen in pixels, looking down -Z). False when it misses the plane. The
    // point need not lie inside the rectangle.
    bool CastScreenPoint(glm::vec2 screen, const Camera* camera, glm::vec3& world);
    bool CastScreenPoint(glm::vec2 screen, const Camera* camera, glm::vec3& world) const;
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera);
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const;
    // Where a world ray meets the plane inside the rectangle, as last laid out; the hit test of
    // the event system.
    bool HitByRay(const Ray& ray, glm::vec3& world) const;

    // Brings this rectangle (and the ones above it) in line with their fields and parents.
    void Refresh();
    // The same for this rectangle alone, with its parent's rectangle already refreshed.
    void RefreshSelf(const InterfaceRect* parent);

    static Ray PixelRay(glm::vec2 screen);

protected:
    void Awake() override { Refresh(); }

private:
    friend struct RectPosition;
    void LayOutCopy();
    void SetOffsets(glm::vec2 min, glm::vec2 max);
    // After a change of size: children stretch and stay anchored at once.
    void ResizeChildren();

    glm::vec2 ParentReference(const InterfaceRect& parent) const;
    InterfaceRect* ParentRect();
    const glm::mat4& WorldToLocalCached() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    RectPosition position_; // follows moves of the object, see above
    glm::vec2 sizeDelta_{100.0f};

    // Layout state as of the last refresh.
    glm::vec2 size_{100.0f};
    const GameObject* lastParent_ = nullptr;
    glm::vec2 lastLocal_{0.0f};
    bool synced_ = false;
    // The inverse of the object's transform, computed again when the transform has changed.
    mutable unsigned inverseVersion_ = ~0u;
    mutable glm::mat4 worldToLocal_{1.0f};
};

} // namespace engine
