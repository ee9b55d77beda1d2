#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera;

// Pans and zooms the camera of its object by touch. A one-finger drag that went down on the
// world keeps the ground point under the finger; two fingers pinch and the mouse wheel zoom.
//
// The view centre (where the camera's line of sight meets the ground) stays inside the pan
// bounds, given as world X and Z. The zoom is the orthographic size of an orthographic camera
// and the distance from the view centre for a perspective one, kept between ZoomMin and
// ZoomMax. Switched off (disabled), it leaves the camera alone, and a drag that went down
// while it was off, or on the interface, never pans it.
class TouchCamera : public Component {
public:
    glm::vec2 PanBoundsMin{-1000.0f, -1000.0f};
    glm::vec2 PanBoundsMax{1000.0f, 1000.0f};
    float GroundHeight = 0.0f;
    float ZoomMin = 1.0f;
    float ZoomMax = 100.0f;
    // Each wheel step zooms by this fraction (in for steps away from the user).
    float WheelZoomStep = 0.1f;

    static void Describe(FieldList<TouchCamera>& fields);

    // Forgets any drag or pinch in progress and puts the view back inside its bounds.
    void Setup();

    float Zoom() const;
    void SetZoom(float zoom);
    glm::vec3 ViewCentre() const;
    // Where the camera would stand to have its view centre over worldPoint, kept in bounds.
    glm::vec3 PositionCentredOn(glm::vec3 worldPoint) const;

protected:
    void Start() override { Setup(); }
    void OnEnable() override { ForgetGesture(); }
    void Update(float deltaTime) override;

private:
    Camera* View() const;
    glm::vec3 Forward() const;
    bool GroundPoint(glm::vec2 screen, glm::vec3& hit) const;
    glm::vec3 ClampedPosition(glm::vec3 cameraPosition) const;
    void KeepInBounds();
    void Pan(glm::vec2 pointer);
    void Pinch(glm::vec2 first, glm::vec2 second);
    void ForgetGesture();

    bool dragOwned_ = false; // the current press went down on the world while this was on
    bool anchored_ = false;
    glm::vec3 anchor_{0.0f}; // ground point held under the finger
    float pinchDistance_ = 0.0f;
};

} // namespace engine
