/*
 * Turns the pointer, touch and wheel state of a frame into a new camera position or orthographic
 * size. Update decides who owns the gesture, then hands two touches to Pinch and a single pointer
 * to Pan; both build on what the previous frame stored, which ForgetGesture wipes. Panning works
 * on the view centre: it is clamped to the bounds and the camera follows at its fixed offset.
 * Setup applies the same limits to the pose the camera starts with.
 */
#include "platform/input/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/Camera.h"
#include "platform/input/GestureService.h"
#include "platform/input/Input.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {
constexpr float kLevelSight = 1e-4f; // a line of sight this flat never meets the ground
}

void TouchCamera::Describe(FieldList<TouchCamera>& fields) {
    fields.Add("PanBoundsMin", &TouchCamera::PanBoundsMin);
    fields.Add("PanBoundsMax", &TouchCamera::PanBoundsMax);
    fields.Add("GroundHeight", &TouchCamera::GroundHeight);
    fields.Add("ZoomMin", &TouchCamera::ZoomMin);
    fields.Add("ZoomMax", &TouchCamera::ZoomMax);
    fields.Add("WheelZoomStep", &TouchCamera::WheelZoomStep);
}

Camera* TouchCamera::View() const {
    return Object().GetComponent<Camera>();
}

glm::vec3 TouchCamera::Forward() const {
    return Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}

void TouchCamera::Setup() {
    ForgetGesture();
    // The current zoom is set again only to force it through the clamp; for a perspective camera
    // this may move it along its line of sight.
    if (View())
        SetZoom(Zoom());
    KeepInBounds();
}

void TouchCamera::ForgetGesture() {
    dragOwned_ = false;
    anchored_ = false;
    pinchDistance_ = 0.0f;
}

glm::vec3 TouchCamera::ViewCentre() const {
    const glm::vec3 position = Object().Position();
    const glm::vec3 forward = Forward();
    // A level or upward view has no ground point ahead, and the division below would blow up or
    // turn negative, so the point straight below or above the camera stands in.
    if (forward.y > -kLevelSight)
        return {position.x, GroundHeight, position.z};
    // With the camera at height 10, ground at 0 and forward.y at -0.5, this gives 20 units along
    // the line of sight.
    const float along = (GroundHeight - position.y) / forward.y;
    return position + forward * along;
}

glm::vec3 TouchCamera::ClampedPosition(glm::vec3 cameraPosition) const {
    const glm::vec3 offset = Object().Position() - ViewCentre(); // the same at any position
    const glm::vec3 centre = cameraPosition - offset;
    // The bounds may be entered in either order; std::clamp needs low not above high. Their y
    // component limits world Z.
    const glm::vec2 low = glm::min(PanBoundsMin, PanBoundsMax);
    const glm::vec2 high = glm::max(PanBoundsMin, PanBoundsMax);
    const glm::vec3 clamped(std::clamp(centre.x, low.x, high.x), centre.y,
                            std::clamp(centre.z, low.y, high.y));
    return clamped + offset;
}

glm::vec3 TouchCamera::PositionCentredOn(glm::vec3 worldPoint) const {
    // The height of worldPoint is ignored: the point is dropped onto the ground plane before the
    // camera's offset is added.
    const glm::vec3 offset = Object().Position() - ViewCentre();
    return ClampedPosition(glm::vec3(worldPoint.x, GroundHeight, worldPoint.z) + offset);
}

void TouchCamera::KeepInBounds() {
    Object().SetPosition(ClampedPosition(Object().Position()));
}

float TouchCamera::Zoom() const {
    const Camera* camera = View();
    if (camera && camera->Orthographic)
        return camera->OrthographicSize;
    return glm::distance(Object().Position(), ViewCentre());
}

void TouchCamera::SetZoom(float zoom) {
    Camera* camera = View();
    if (!camera)
        return;
    const float clamped = std::clamp(zoom, std::min(ZoomMin, ZoomMax), std::max(ZoomMin, ZoomMax));
    if (camera->Orthographic) {
        camera->OrthographicSize = clamped;
        return;
    }
    // Backs away from the view centre along the line of sight, so zooming a perspective camera
    // keeps the same ground point in the middle.
    Object().SetPosition(ViewCentre() - Forward() * clamped);
}

bool TouchCamera::GroundPoint(glm::vec2 screen, glm::vec3& hit) const {
    const Camera* camera = View();
    return camera &&
           camera->ScreenPointToPlane(screen, {0.0f, GroundHeight, 0.0f}, {0.0f, 1.0f, 0.0f}, hit);
}

void TouchCamera::Update(float /*deltaTime*/) {
    if (!View())
        return;
    // A glide owns the camera. Dropping the gesture here also means that a finger still down when
    // the glide ends cannot pan until it is pressed again.
    if (const auto* focus = Object().GetComponent<TouchCameraFocus>();
        focus && focus->IsGliding()) {
        ForgetGesture();
        return;
    }
    const Input& input = GetScene().GetInput();
    // A power makes steps multiply: with a step of 0.1, one notch away from the user takes zoom 11
    // to 10, and one notch back restores 11 unless a limit cut in.
    if (input.ScrollDelta() != 0.0f)
        SetZoom(Zoom() * std::pow(1.0f + WheelZoomStep, -input.ScrollDelta()));

    const GestureService& gestures = GetScene().GetGestures();
    if (input.PointerPressedThisFrame()) {
        ForgetGesture(); // a new press, even one whose lift came in the same frame
        dragOwned_ = gestures.PressOnWorld();
    }
    // Ownership is taken only in the frame of the press, so a press made while this component was
    // not updating stays ignored until it lifts.
    if (!input.PointerHeld() || !gestures.PressOnWorld() || !dragOwned_) {
        ForgetGesture();
        return;
    }
    const auto& touches = input.Touches();
    if (touches.size() >= 2) {
        // Without this, lifting one finger after a pinch would pull the old anchor under the
        // remaining finger and make the view jump.
        anchored_ = false;
        Pinch(touches[0].Position, touches[1].Position);
        return;
    }
    pinchDistance_ = 0.0f;
    Pan(input.PointerPosition());
}

void TouchCamera::Pan(glm::vec2 pointer) {
    glm::vec3 hit;
    if (!GroundPoint(pointer, hit))
        return;
    if (anchored_) {
        // With the anchor at x = 5 and the finger now over x = 7, the camera moves by -2, which
        // brings 5 back under the finger.
        Object().SetPosition(ClampedPosition(Object().Position() + (anchor_ - hit)));
        // Held at a bound, the finger slides over the ground; it grips again where it is.
        if (!GroundPoint(pointer, hit))
            return;
    }
    anchor_ = hit;
    anchored_ = true;
}

void TouchCamera::Pinch(glm::vec2 first, glm::vec2 second) {
    const float distance = glm::distance(first, second);
    // Fingers this close would make the ratio below explode; the last usable distance is kept for
    // the next frame.
    if (distance < 1.0f)
        return;
    // The first frame of a pinch only records the distance. Later, spreading from 100 to 200
    // halves the zoom value, which brings the view closer.
    if (pinchDistance_ > 0.0f)
        SetZoom(Zoom() * pinchDistance_ / distance);
    pinchDistance_ = distance;
}

} // namespace engine
