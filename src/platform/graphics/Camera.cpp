/*
 * Converts between world space and screen pixels, and keeps enabled cameras listed in their scene.
 * Both directions are built from ViewMatrix and ProjectionMatrix, so a change to either carries
 * through to picking and to drawing positions alike. ScreenToWorldPoint is the base of the picking
 * calls: ScreenPointToRay takes two points from it, and ScreenPointToPlane intersects that ray.
 * The matrices are worked out anew on each call, with nothing cached.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/physics/Intersect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Camera::Describe(FieldList<Camera>& fields) {
    fields.Add("Orthographic", &Camera::Orthographic);
    fields.Add("FieldOfView", &Camera::FieldOfView);
    fields.Add("OrthographicSize", &Camera::OrthographicSize);
    fields.Add("NearClip", &Camera::NearClip);
    fields.Add("FarClip", &Camera::FarClip);
    fields.Add("IsMain", &Camera::IsMain);
    fields.Add("Depth", &Camera::Depth);
    fields.Add("CullingMask", &Camera::CullingMask);
    fields.Add("Background", &Camera::Background);
}

void Camera::OnEnable() {
    GetScene().Graphics().Cameras.Add(*this);
}

void Camera::OnDisable() {
    GetScene().Graphics().Cameras.Remove(*this);
}

// Only enlisted cameras are considered, so a disabled one is passed over even when it is marked
// main. If several are marked, the earliest in the list wins.
Camera* Camera::FindMain(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.Graphics().Cameras.Items()) {
        if (camera->IsMain)
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

ScreenInfo Camera::Screen() const {
    return InScene() ? GetScene().GetScreen() : ScreenInfo{};
}

glm::mat4 Camera::ViewMatrix() const {
    const GameObject& object = Object();
    // Ignore scale: a camera's view is rigid.
    const glm::mat4 rigid =
        glm::translate(glm::mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    return glm::inverse(rigid);
}

glm::mat4 Camera::ProjectionMatrix(const ScreenInfo& screen) const {
    // A height of zero would divide by zero, so the view is then taken as square.
    const float aspect = screen.Height > 0
                             ? static_cast<float>(screen.Width) / static_cast<float>(screen.Height)
                             : 1.0f;
    if (Orthographic) {
        // With a size of 5 on an 800 by 600 screen, h is 5 and w about 6.67, so the view spans
        // about 13.3 by 10 world units.
        const float h = OrthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, NearClip, FarClip);
    }
    return glm::perspective(glm::radians(FieldOfView), aspect, NearClip, FarClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    // Two points on the same pixel's line of sight, one unit apart in depth, give the direction
    // for both kinds of projection. The ray starts on the near plane, not at the camera's
    // position.
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, NearClip});
    const glm::vec3 farPoint = ScreenToWorldPoint({screen, NearClip + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const ScreenInfo screen = Screen();
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(screen) * view;
    // In perspective, w is the depth in front of the camera and reaches 0 level with it; the tiny
    // substitute avoids dividing by zero. Behind the camera w is negative and the point comes out
    // mirrored, so check that the returned z is positive before using x and y.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.Width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(screen.Height), -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const ScreenInfo info = Screen();
    // A minimised window reports a zero size; keep the result finite.
    const glm::vec2 size(std::max(info.Width, 1), std::max(info.Height, 1));
    // Maps pixels to the range -1 to 1: on an 800 by 600 screen, pixel (600, 450) becomes (0.5,
    // 0.5).
    const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    const glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix(info));
    // A point on the pixel's line of sight, then scaled to the asked depth.
    glm::vec4 view = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    view /= view.w;
    glm::vec3 atDepth;
    // Orthographic sight lines are parallel, so x and y hold at any depth. In perspective they
    // spread from the camera, so the whole point is scaled: from z -0.3 to a depth of 6 the factor
    // is 20, giving z -6.
    if (Orthographic)
        atDepth = glm::vec3(view.x, view.y, -screen.z);
    else
        atDepth = glm::vec3(view) * (screen.z / -view.z);
    const glm::mat4 cameraToWorld = glm::inverse(ViewMatrix());
    return glm::vec3(cameraToWorld * glm::vec4(atDepth, 1.0f));
}

// hit is written only on success; after false it still holds the caller's value.
bool Camera::ScreenPointToPlane(glm::vec2 screen, glm::vec3 planePoint, glm::vec3 planeNormal,
                                glm::vec3& hit) const {
    const Ray ray = ScreenPointToRay(screen);
    float distance = 0.0f;
    if (!Intersect::RayPlane(ray, planePoint, planeNormal, distance))
        return false;
    hit = ray.GetPoint(distance);
    return true;
}

bool Camera::ScreenPointToPlane(glm::vec2 screen, const GameObject& object, glm::vec3& hit) const {
    return ScreenPointToPlane(screen, object.Position(), object.TransformDirection({0, 0, 1}), hit);
}

} // namespace engine
