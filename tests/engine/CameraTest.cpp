/*
 * Tests the camera's conversions between world points, screen points, rays and planes, and the
 * choice of the main camera. The parameterised fixture runs the same checks on a tilted, scaled
 * camera in perspective and in orthographic projection. Expected values come from the camera's own
 * position and rotation or from converting there and back, not from stored matrices. Screen points
 * have their origin at the bottom left, with z as the depth along the view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    // Compares the distance between the points rather than each axis. A NaN also fails, since no
    // comparison with it is true.
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A camera above the map looking down at it at an angle, as the game's camera does; its object
// is scaled to show that scale does not change the view.
class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        scene.GetScreen() = {720, 1280};
        GameObject& rig = scene.CreateObject("Rig");
        // The product applies the right-hand rotation first: the camera is tipped 50 degrees down,
        // then turned 160 degrees about the vertical. It ends up looking along about (-0.22,
        // -0.77, 0.60) and meets the ground near (1.5, 0, 1.5).
        rig.SetLocalPosition({5, 12, -8});
        rig.SetLocalRotation(glm::angleAxis(glm::radians(160.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(-50.0f), glm::vec3(1, 0, 0)));
        rig.SetLocalScale(glm::vec3(3));
        camera = &rig.AddComponent<Camera>();
        camera->Orthographic = GetParam();
        // Both sizes are set whatever the projection; the orthographic one uses OrthographicSize
        // and the perspective one FieldOfView.
        camera->OrthographicSize = 6.0f;
        camera->FieldOfView = 50.0f;
    }

    // A camera looks along its local -z, so this is the direction in which depth grows.
    glm::vec3 Forward() const { return camera->Object().Rotation() * glm::vec3(0, 0, -1); }

    World world;
    Scene& scene = world.GetScene();
    Camera* camera = nullptr;
};

} // namespace

TEST_P(CameraTest, WorldAndScreenPointsRoundTrip) {
    // All four lie in front of the camera, at depths of about 15 to 20, as the check on the ray
    // further down requires.
    const glm::vec3 points[] = {{0, 0, 0}, {5, 0, 5}, {-3, 2, 10}, {12, -1, 3}};
    for (const glm::vec3& world : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The depth is the offset from the eye projected on the view direction, not the straight
        // distance, so a point off to the side has a smaller z than its distance.
        EXPECT_NEAR(screen.z, glm::dot(world - camera->Object().Position(), Forward()), 1e-3f)
            << "z is the depth along the view direction";
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");

        // The ray through the point's pixel passes through the point.
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // Projects the point on the ray. This equals the distance along it only because Direction
        // has length 1, and a positive value means the point is ahead of the origin.
        const float along = glm::dot(world - ray.Origin, ray.Direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 1e-3f, "ray through the pixel");
    }
}

TEST_P(CameraTest, ScreenCentreAndEdgesMatchTheView) {
    const glm::vec3 eye = camera->Object().Position();
    const glm::vec3 up = camera->Object().Rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 right = camera->Object().Rotation() * glm::vec3(1, 0, 0);
    const float depth = 10.0f;
    // Half the view height at that depth, and half its width by the screen's aspect.
    const float halfHeight = camera->Orthographic
                                 ? camera->OrthographicSize
                                 : depth * std::tan(glm::radians(camera->FieldOfView) * 0.5f);
    // In perspective, 10 * tan(25 degrees) gives a half height of about 4.66 and a half width of
    // 2.62. Orthographic gives 6 and 3.375 at whatever depth.
    const float halfWidth = halfHeight * 720.0f / 1280.0f;

    ExpectNear(camera->WorldToScreenPoint(eye + Forward() * depth), {360, 640, depth}, 1e-2f,
               "centre");
    ExpectNear(camera->WorldToScreenPoint(eye + Forward() * depth + up * halfHeight),
               {360, 1280, depth}, 1e-2f, "top edge (origin at the bottom-left)");
    ExpectNear(camera->WorldToScreenPoint(eye + Forward() * depth - right * halfWidth),
               {0, 640, depth}, 1e-2f, "left edge");

    const Ray centre = camera->ScreenPointToRay({360, 640});
    ExpectNear(centre.Direction, Forward(), 1e-5f, "centre ray looks forward");
    // In perspective the corner ray leans about 28 degrees from the centre, a cosine near 0.88,
    // well below the 0.99 limit.
    const Ray corner = camera->ScreenPointToRay({0, 0});
    if (camera->Orthographic)
        ExpectNear(corner.Direction, Forward(), 1e-5f, "orthographic rays are parallel");
    else
        EXPECT_LT(glm::dot(corner.Direction, Forward()), 0.99f);
}

TEST_P(CameraTest, ScreenPointsCastOntoPlanes) {
    // The ground plane under the camera: cast a pixel onto it and project the hit back.
    glm::vec3 hit;
    ASSERT_TRUE(camera->ScreenPointToPlane({200, 300}, {0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.y, 0.0f, 1e-4f);
    const glm::vec3 back = camera->WorldToScreenPoint(hit);
    EXPECT_NEAR(back.x, 200.0f, 1e-2f);
    EXPECT_NEAR(back.y, 300.0f, 1e-2f);
    EXPECT_TRUE(camera->ScreenPointToPlane({200, 300}, {0, 0, 0}, {0, -1, 0}, hit))
        << "either side of the plane";

    // Planes behind the camera or along the view are missed.
    EXPECT_FALSE(camera->ScreenPointToPlane({360, 640}, {0, 30, 0}, {0, 1, 0}, hit));
    const glm::vec3 eye = camera->Object().Position();
    const glm::vec3 right = camera->Object().Rotation() * glm::vec3(1, 0, 0);
    // The plane's normal is at right angles to the centre ray, so the two are parallel, and the
    // plane is moved one unit aside so that the ray does not lie in it.
    EXPECT_FALSE(camera->ScreenPointToPlane({360, 640}, eye + right, right, hit));

    // An object's plane: through its position, facing along its local z.
    GameObject& panel = scene.CreateObject("Panel");
    // The panel is 4 units ahead with the camera's rotation, so its plane faces the view squarely
    // and the centre ray has to meet it at its position.
    panel.SetPosition(eye + Forward() * 4.0f);
    panel.SetRotation(camera->Object().Rotation());
    ASSERT_TRUE(camera->ScreenPointToPlane({360, 640}, panel, hit));
    ExpectNear(hit, panel.Position(), 1e-3f, "screen centre meets the panel at its centre");
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "Orthographic" : "Perspective";
                         });

TEST(Camera, ScreenSizeComesFromTheScene) {
    World sceneWorld;
    Scene& scene = sceneWorld.GetScene();
    Camera& camera = scene.CreateObject("Cam").AddComponent<Camera>();
    scene.GetScreen() = {400, 200};
    ExpectNear(camera.WorldToScreenPoint({0, 0, -5}), {200, 100, 5}, 1e-3f, "centre");
    // With no width or height, the aspect and the conversion from pixels would divide by zero. The
    // results only have to stay finite; their values are not checked.
    scene.GetScreen() = {0, 0}; // a minimised window
    const glm::vec3 screen = camera.WorldToScreenPoint({0, 0, -5});
    const glm::vec3 world = camera.ScreenToWorldPoint({0, 0, 5});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

TEST(Camera, FindMainPrefersTheMarkedActiveCamera) {
    World world;
    Scene& scene = world.GetScene();
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
    // Created first and left unmarked: it is chosen while no usable camera is marked, so order of
    // creation alone does not decide once IsMain is set.
    Camera& first = scene.CreateObject("First").AddComponent<Camera>();
    Camera& marked = scene.CreateObject("Marked").AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), &first);
    marked.IsMain = true;
    EXPECT_EQ(Camera::FindMain(scene), &marked);
    // The mark does not help a camera on an inactive object, so the choice falls back to the first
    // one. Disabling that component too leaves nothing to find.
    marked.Object().SetActive(false);
    EXPECT_EQ(Camera::FindMain(scene), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
}
