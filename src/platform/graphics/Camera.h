#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/ScreenInfo.h"

namespace engine {

class GameObject;
class Scene;

// A perspective or orthographic camera. World space is right-handed with Y up; a camera looks
// along its local -Z. Screen points are pixels with the origin at the bottom-left corner.
class Camera : public Component {
public:
    bool Orthographic = false;
    float FieldOfView = 60.0f;     // vertical, degrees (perspective)
    float OrthographicSize = 5.0f; // half the view height in world units (orthographic)
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool IsMain = false;
    int Depth = 0;        // cameras draw in rising depth; the first clears the screen
    int CullingMask = -1; // the layers it draws, one bit per layer (-1: every layer)
    glm::vec4 Background{0.45f, 0.75f, 0.95f, 1.0f};

    static void Describe(FieldList<Camera>& fields);
    // The active camera marked main, else the first active camera; null when there is none.
    static Camera* FindMain(const Scene& scene);

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(const ScreenInfo& screen) const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Screen()); }

    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in pixels; z the depth in front of the camera along its view direction.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Inverse of WorldToScreenPoint: z is the depth in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // Where the ray through a screen point meets a plane; false when it runs parallel or the
    // plane is behind the camera.
    bool ScreenPointToPlane(glm::vec2 screen, glm::vec3 planePoint, glm::vec3 planeNormal,
                            glm::vec3& hit) const;
    // The same for the plane of an object (an interface rectangle): through its position,
    // facing along its local z axis.
    bool ScreenPointToPlane(glm::vec2 screen, const GameObject& object, glm::vec3& hit) const;

    // The screen of the camera's scene (the default size while detached).
    ScreenInfo Screen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
