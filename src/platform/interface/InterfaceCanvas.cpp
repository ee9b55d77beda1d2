/*
 * Fits an interface canvas to the screen or to a camera's view, then lays out the elements below
 * it. LayOut places the canvas first, because the children's rectangles depend on its size, and
 * then walks the object tree, refreshing each rectangle and rebuilding the element list in drawing
 * order. A canvas registers with the scene's InterfaceEvents while it is enabled. World canvases
 * skip the placing and keep their own transform.
 */
#include "platform/interface/InterfaceCanvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
    // The tolerance grows with the longer vector: 1e-5 up to length 1, 0.01 at length 1000. A
    // fixed one would be finer than float precision for far-off positions.
    const float tolerance = 1e-5f * std::max({1.0f, glm::length(a), glm::length(b)});
    return glm::length(a - b) <= tolerance;
}

bool Near(glm::quat a, glm::quat b) {
    // A quaternion and its negation are the same rotation, hence the absolute value of the dot
    // product.
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f;
}

} // namespace

void InterfaceCanvas::Describe(FieldList<InterfaceCanvas>& fields) {
    fields.Enum("Placement", &InterfaceCanvas::Placement,
                {{"Screen", CanvasPlacement::Screen}, {"World", CanvasPlacement::World}});
    fields.Add("Camera", &InterfaceCanvas::EventCamera);
    fields.Add("ReferenceSize", &InterfaceCanvas::ReferenceSize);
    fields.Add("PlaneDistance", &InterfaceCanvas::PlaneDistance);
    fields.Add("SortOrder", &InterfaceCanvas::SortOrder);
}

void InterfaceCanvas::Awake() {
    // Rect() dereferences the component without a check, so one has to exist before anything asks
    // for it.
    if (!Object().GetComponent<InterfaceRect>())
        Object().AddComponent<InterfaceRect>();
}

void InterfaceCanvas::OnEnable() {
    GetScene().GetInterface().AddCanvas(*this);
}

void InterfaceCanvas::OnDisable() {
    GetScene().GetInterface().RemoveCanvas(*this);
}

InterfaceRect& InterfaceCanvas::Rect() {
    return *Object().GetComponent<InterfaceRect>();
}

const InterfaceRect& InterfaceCanvas::Rect() const {
    return *Object().GetComponent<InterfaceRect>();
}

float InterfaceCanvas::ScaleFactor() const {
    if (Placement == CanvasPlacement::World || !InScene())
        return 1.0f;
    const ScreenInfo& screen = GetScene().GetScreen();
    if (screen.Width <= 0 || screen.Height <= 0 || ReferenceSize.x <= 0.0f ||
        ReferenceSize.y <= 0.0f)
        return 1.0f;
    const ScreenArea safe = screen.SafeArea();
    // Screen pixels per canvas unit, from the tighter direction. With a 720x1280 reference, a
    // 1080x2400 safe area gives min(1.5, 1.875) = 1.5, and PlaceOnScreen then makes the rectangle
    // 720x1600 units.
    return std::min(static_cast<float>(safe.Width) / ReferenceSize.x,
                    static_cast<float>(safe.Height) / ReferenceSize.y);
}

Camera* InterfaceCanvas::CastCamera() const {
    if (Camera* camera = EventCamera.Get())
        return camera;
    if (Placement == CanvasPlacement::World && InScene())
        return Camera::FindMain(GetScene());
    return nullptr;
}

void InterfaceCanvas::Place() {
    if (Placement == CanvasPlacement::Screen && InScene())
        PlaceOnScreen();
}

void InterfaceCanvas::PlaceOnScreen() {
    const ScreenInfo& screen = GetScene().GetScreen();
    const ScreenArea safe = screen.SafeArea();
    const float scale = ScaleFactor();
    const glm::vec2 size(static_cast<float>(safe.Width) / scale,
                         static_cast<float>(safe.Height) / scale);
    InterfaceRect& rect = Rect();
    // Size and pivot are written only when they differ, so an unchanged screen costs no new layout
    // of the children.
    if (rect.SizeDelta() != size)
        rect.SetSizeDelta(size);
    if (rect.Pivot() != glm::vec2(0.5f))
        rect.SetPivot(glm::vec2(0.5f));

    const glm::vec3 safeCentre(static_cast<float>(safe.X) + static_cast<float>(safe.Width) * 0.5f,
                               static_cast<float>(safe.Y) + static_cast<float>(safe.Height) * 0.5f,
                               0.0f);
    glm::vec3 position = safeCentre;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float worldPerUnit = scale;
    if (const Camera* camera = EventCamera.Get()) {
        const GameObject& eye = camera->Object();
        rotation = eye.Rotation();
        // World height of the view at the canvas plane. An orthographic size of 5 gives 10 at any
        // distance; a 60 degree field of view at distance 100 gives about 115.5.
        const float viewHeight =
            camera->Orthographic
                ? 2.0f * camera->OrthographicSize
                : 2.0f * PlaneDistance * std::tan(glm::radians(camera->FieldOfView) * 0.5f);
        // With a view height of 10 on a 2000 pixel high screen, a pixel is 0.005 world units, and
        // at a scale of 1.5 a canvas unit is 0.0075.
        const float worldPerPixel = viewHeight / static_cast<float>(screen.Height);
        // The safe area's centre, as seen from the middle of the view.
        const glm::vec3 offset =
            (safeCentre - glm::vec3(static_cast<float>(screen.Width) * 0.5f,
                                    static_cast<float>(screen.Height) * 0.5f, 0.0f)) *
            worldPerPixel;
        // The camera looks down its local -Z. The offset is turned with the camera too, so an
        // off-centre safe area stays in line with the screen.
        position = eye.Position() + rotation * (glm::vec3(0.0f, 0.0f, -PlaneDistance) + offset);
        worldPerUnit = worldPerPixel * scale;
    }

    GameObject& object = Object();
    // The transform is left alone when only rounding differs, so a still canvas does not count as
    // moved in every layout.
    if (!Near(object.Position(), position))
        object.SetPosition(position);
    if (!Near(object.Rotation(), rotation))
        object.SetRotation(rotation);
    const glm::vec3 parentScale = object.Parent() ? object.Parent()->LossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it: under a parent scaled by 2 the local scale is
    // halved, and the world size stays as computed.
    const glm::vec3 localScale = glm::vec3(worldPerUnit) / parentScale;
    if (!Near(object.LocalScale(), localScale))
        object.SetLocalScale(localScale);
}

void InterfaceCanvas::LayOut() {
    Place();
    elements_.clear();
    GameObject& object = Object();
    const GameObject* parent = object.Parent();
    LayOutTree(object, parent ? parent->GetComponent<InterfaceRect>() : nullptr);
}

// Parents first, so each rectangle is laid out inside its parent's new rectangle.
void InterfaceCanvas::LayOutTree(GameObject& object, const InterfaceRect* parentRect) {
    // An inactive object ends the walk for its whole branch: nothing below it is refreshed or
    // listed.
    if (!object.ActiveInHierarchy())
        return;
    InterfaceElement element;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // The first component of each kind wins; once a slot is filled, its cast is no longer
        // tried.
        if (!element.Rect && (element.Rect = dynamic_cast<InterfaceRect*>(component)))
            continue;
        if (!element.Image && (element.Image = dynamic_cast<const ImageWidget*>(component)))
            continue;
        if (!element.Text && (element.Text = dynamic_cast<const TextWidget*>(component)))
            continue;
        if (!element.Button)
            element.Button = dynamic_cast<const ButtonWidget*>(component);
    }
    if (element.Rect) {
        element.Rect->RefreshSelf(parentRect);
        // A changed text is parsed here in the step, so the draw that shows it allocates nothing.
        if (element.Text)
            element.Text->Runs();
        elements_.push_back(element);
    }
    // The object was listed before this descent, which puts parents ahead of their children in
    // drawing order. Children of an object without a rectangle are still visited, but get null as
    // their parent rectangle.
    for (int i = 0; i < object.ChildCount(); ++i)
        LayOutTree(*object.GetChild(i), element.Rect);
}

} // namespace engine
