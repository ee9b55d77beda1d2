/*
 * Checks the scene's ray, sphere and box queries against colliders placed by hand, and then
 * against a brute-force pass over random ones. The fixture's Box and Sphere build an object with
 * its collider, while RayName, SphereNames and BoxNames turn query results into strings, so one
 * comparison covers both which objects were found and their order. Many tests change a transform,
 * layer or enabled state between two queries with no scene step, because queries must see such
 * changes at once. Only destruction waits for Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Intersect.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

const glm::vec3 kUp(0, 1, 0);
const glm::vec3 kForward(0, 0, 1);

// glm::angleAxis takes radians and expects a unit axis, so callers pass a constant axis or a
// normalised vector.
glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

class PhysicsTest : public ::testing::Test {
protected:
    // The position is local, so with a parent it is relative to that parent. Size goes to the
    // collider and the object's scale stays untouched, which lets tests vary the two separately.
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1),
                     int layer = 0, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.SetLocalPosition(position);
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius,
                           int layer = 0) {
        GameObject& object = scene.CreateObject(name);
        object.SetLocalPosition(position);
        object.SetLayer(layer);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // Names of the objects the ray hits first; empty when it hits none.
    std::string RayName(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1000.0f,
                        std::uint32_t mask = Physics::AllLayers) {
        RaycastHit hit;
        if (!physics().Raycast({origin, direction}, maxDistance, mask, hit))
            return "";
        return hit.Object->Name();
    }

    // Keeps the order of the input and puts one space between names, so an expected string such as
    // "A B C" also fixes the order of the results. An empty list gives an empty string.
    static std::string Names(const std::vector<Collider*>& colliders) {
        std::string out;
        for (const Collider* collider : colliders)
            out += (out.empty() ? "" : " ") + collider->Object().Name();
        return out;
    }

    std::string SphereNames(glm::vec3 center, float radius,
                            std::uint32_t mask = Physics::AllLayers) {
        return Names(physics().OverlapSphere(center, radius, mask));
    }

    std::string BoxNames(glm::vec3 center, glm::vec3 half, glm::quat rotation,
                         std::uint32_t mask = Physics::AllLayers) {
        return Names(physics().OverlapBox(center, half, rotation, mask));
    }

    Physics& physics() { return scene.GetPhysics(); }

    World world;
    // Binds to the scene inside world, so world has to be declared first.
    Scene& scene = world.GetScene();
};

} // namespace

TEST_F(PhysicsTest, RayReportsTheNearestHitWithPointNormalAndObject) {
    Box("Far", {0, 0, 10});
    Box("Near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({{0, 0, 0}, kForward}, 100.0f, Physics::AllLayers, hit));
    EXPECT_EQ(hit.Object->Name(), "Near");
    EXPECT_EQ(hit.Collider, hit.Object->GetComponent<BoxCollider>());
    // The unit box centred at z = 5 has its near face at 5 - 0.5 = 4.5, which is why the 4.4 limit
    // further down falls just short of it.
    EXPECT_FLOAT_EQ(hit.Distance, 4.5f);
    EXPECT_NEAR(glm::distance(hit.Point, glm::vec3(0, 0, 4.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.Normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

    EXPECT_EQ(RayName({0, 0, 0}, kForward, 4.4f), "") << "beyond the maximum distance";
    EXPECT_EQ(RayName({0, 0, 5}, kForward), "Far") << "a ray starting inside skips that box";
    EXPECT_EQ(RayName({0, 0, 0}, -kForward), "") << "boxes behind the origin";
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 3}), "Near") << "direction need not be unit length";
}

TEST_F(PhysicsTest, RayMeetsRotatedAndScaledBoxesAndSpheres) {
    // Half extents (1, 0.5, 0.5) turned 45 degrees: along the world x axis through the centre
    // the box reaches 0.5 / sin 45.
    BoxCollider& box = Box("Turned", {0, 0, 0});
    box.Object().SetLocalScale({2, 1, 1});
    box.Object().SetLocalRotation(Turn(45, kUp));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({{10, 0, 0}, {-1, 0, 0}}, 100.0f, Physics::AllLayers, hit));
    // 0.5 / sin 45 is about 0.707, so the ray from x = 10 travels about 9.293. The long half
    // extent would allow 1 / cos 45 = 1.414, so the short one decides.
    EXPECT_NEAR(hit.Distance, 10.0f - 0.5f / std::sin(glm::radians(45.0f)), 1e-4f);
    const glm::vec3 faceNormal = Turn(45, kUp) * glm::vec3(0, 0, 1);
    // The absolute value accepts the normal of either of the two opposite faces; what is checked
    // is that it lies along the box's turned z axis.
    EXPECT_NEAR(std::abs(glm::dot(hit.Normal, faceNormal)), 1.0f, 1e-4f);

    // A parent's scale and rotation carry down to a child's box with a centre offset.
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({0, 0, 20});
    parent.SetLocalScale(glm::vec3(2));
    parent.SetLocalRotation(Turn(90, kUp));
    BoxCollider& child = Box("Child", {0, 0, 0}, glm::vec3(1), 0, &parent);
    child.SetCenter({1, 0, 0}); // local +x turns to world -z, doubled: centre at z = 18
    ASSERT_TRUE(physics().Raycast({{0, 0, 30}, -kForward}, 100.0f, Physics::AllLayers, hit));
    EXPECT_EQ(hit.Object->Name(), "Child");
    // With the centre at z = 18 and a half extent of 0.5 * 2 = 1, the near face is at 19, and the
    // ray from 30 travels 11.
    EXPECT_NEAR(hit.Distance, 30.0f - 19.0f, 1e-4f);

    // A sphere's radius grows with the largest axis of its scale.
    SphereCollider& ball = Sphere("Ball", {0, 10, 0}, 0.5f);
    // The largest factor is 3, so the radius becomes 0.5 * 3 = 1.5 and the top of the ball is at y
    // = 11.5, a distance of 8.5 from the ray's origin at 20.
    ball.Object().SetLocalScale({1, 3, 2});
    ASSERT_TRUE(physics().Raycast({{0, 20, 0}, -kUp}, 100.0f, Physics::AllLayers, hit));
    EXPECT_EQ(hit.Object->Name(), "Ball");
    EXPECT_NEAR(hit.Distance, 10.0f - 1.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.Normal, kUp), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, OverlapsTestExactShapesNotBounds) {
    Box("Cube", {0, 0, 0});
    BoxCollider& turned = Box("Turned", {3, 0, 0});
    turned.Object().SetLocalRotation(Turn(45, kUp));
    Sphere("Ball", {0, 0, 3}, 0.5f);

    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        const char* expected;
    };
    // Distances decide these cases. From (0.75, 0.75) the corner at (0.5, 0.5) is 0.354 away, more
    // than the radius 0.3, while from (0.8, 0.8) it is 0.424, just under 0.43. For the turned box
    // the offset (0.6, 0.6) is 0.849 along a face normal, leaving 0.349 to the face, but (0.4,
    // 0.4) leaves only 0.066. Exact contact counts as an overlap.
    const Case sphereCases[] = {
        {"near the cube's corner, inside its bounds' reach", {0.75f, 0, 0.75f}, 0.3f, ""},
        {"touching the cube's corner", {0.8f, 0, 0.8f}, 0.43f, "Cube"},
        {"touching a face exactly", {1.0f, 0, 0}, 0.5f, "Cube"},
        {"in the turned box's bounds corner", {3.6f, 0, 0.6f}, 0.1f, ""},
        {"against the turned box's face", {3.4f, 0, 0.4f}, 0.15f, "Turned"},
        {"touching the ball", {0, 0, 4}, 0.5f, "Ball"},
        {"covering all three", {1.5f, 0, 1.5f}, 2.2f, "Cube Turned Ball"},
    };
    for (const Case& c : sphereCases)
        EXPECT_EQ(SphereNames(c.center, c.radius), c.expected) << c.what;

    struct BoxCase {
        const char* what;
        glm::vec3 center;
        glm::quat rotation;
        const char* expected;
    };
    // A diagonal box and the cube's corner reach 0.5 + 0.707 = 1.207 along the diagonal. A centre
    // at (1.2, 1.2) is 1.697 away and misses; (0.8, 0.8) is 1.131 away and touches. Beside the
    // ball, the nearest box corner is 0.4 off on both axes, so 0.566 against a radius of 0.5.
    // glm::quat takes w first, so (1, 0, 0, 0) means no rotation.
    const BoxCase boxCases[] = {
        {"diagonal box whose bounds reach the cube", {1.2f, 0, 1.2f}, Turn(45, kUp), ""},
        {"diagonal box just touching", {0.8f, 0, 0.8f}, Turn(45, kUp), "Cube"},
        {"face to face", {1.0f, 0, 0}, glm::quat(1, 0, 0, 0), "Cube"},
        {"beside the ball's bounds corner", {0.9f, 0, 2.1f}, glm::quat(1, 0, 0, 0), ""},
        {"pressing into the ball", {0.55f, 0, 3}, glm::quat(1, 0, 0, 0), "Ball"},
    };
    for (const BoxCase& c : boxCases)
        EXPECT_EQ(BoxNames(c.center, glm::vec3(0.5f), c.rotation), c.expected) << c.what;
}

TEST(Intersect, BoxBoxSeparatesOnAnEdgeAxis) {
    // A vertical edge of one cube faces a horizontal edge of the other: no face axis of either
    // separates them, only the cross product of the two edges (world x).
    const OrientedBox a{{0, 0, 0}, glm::mat3_cast(Turn(45, kUp)), glm::vec3(0.5f)};
    // Each turned cube reaches half its face diagonal, about 0.707, along world x, so the edges
    // meet when the centres are 1.414 apart. The test sets b 0.05 beyond that and then 0.05 inside
    // it.
    const float reach = 2.0f * 0.5f * std::sqrt(2.0f);
    OrientedBox b{{reach + 0.05f, 0, 0}, glm::mat3_cast(Turn(45, kForward)), glm::vec3(0.5f)};
    EXPECT_FALSE(Intersect::BoxBox(a, b));
    // Swapping the arguments must not change the answer, so both orders are asked in both
    // positions.
    EXPECT_FALSE(Intersect::BoxBox(b, a));
    b.Center.x = reach - 0.05f;
    EXPECT_TRUE(Intersect::BoxBox(a, b));
    EXPECT_TRUE(Intersect::BoxBox(b, a));
}

TEST_F(PhysicsTest, LayerMasksSelectLayers) {
    // The three boxes are stacked, with tops at y = 0.5, 1.5 and 2.5. A ray from above meets House
    // first, so getting Block or Ground depends on the mask leaving the upper layers out.
    Box("Ground", {0, 0, 0}, {10, 1, 10}, 6);
    Box("Block", {0, 1, 0}, glm::vec3(1), 7);
    Box("House", {0, 2, 0}, glm::vec3(1), 9);
    const glm::vec3 above(0, 10, 0);
    EXPECT_EQ(RayName(above, -kUp, 100, 1u << 9), "House");
    EXPECT_EQ(RayName(above, -kUp, 100, 1u << 7), "Block");
    EXPECT_EQ(RayName(above, -kUp, 100, (1u << 7) | (1u << 6)), "Block");
    EXPECT_EQ(RayName(above, -kUp, 100, 1u << 8), "");
    EXPECT_EQ(SphereNames({0, 1, 0}, 2.0f, (1u << 6) | (1u << 9)), "Ground House");
    // An empty mask selects no layer, so nothing is found even though the sphere covers all three
    // boxes.
    EXPECT_EQ(SphereNames({0, 1, 0}, 2.0f, 0), "");

    // A layer change is seen by the next query.
    scene.Find("House")->SetLayer(8);
    EXPECT_EQ(RayName(above, -kUp, 100, 1u << 8), "House");
    EXPECT_EQ(RayName(above, -kUp, 100, 1u << 9), "");
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsCount) {
    GameObject& area = scene.CreateObject("Area");
    BoxCollider& a = Box("A", {0, 0, 0}, glm::vec3(1), 0, &area);
    BoxCollider& b = Box("B", {0, 0, 2});
    BoxCollider& c = Box("C", {0, 0, 4});
    const glm::vec3 center(0, 0, 2);
    ASSERT_EQ(SphereNames(center, 2.0f), "A B C");

    // The two ways of dropping out are tested side by side: A by switching off the component, B by
    // switching off its object. The ray from z = -5 then passes through both places and reaches C.
    a.SetEnabled(false);
    b.Object().SetActive(false);
    EXPECT_EQ(SphereNames(center, 2.0f), "C");
    EXPECT_EQ(RayName({0, 0, -5}, kForward), "C");
    EXPECT_EQ(physics().CountedColliders(), 1);

    // Switching back and forth, as the neighbour search does around its own box, in any order:
    // results stay in creation order.
    b.Object().SetActive(true);
    a.SetEnabled(true);
    c.SetEnabled(false);
    // B, A and C have been put back in an order that differs from their creation, so a list that
    // simply appended them would fail the next check.
    c.SetEnabled(true);
    EXPECT_EQ(SphereNames(center, 2.0f), "A B C");

    area.SetActive(false);
    EXPECT_EQ(SphereNames(center, 2.0f), "B C") << "an inactive parent hides its children";
    area.SetActive(true);

    // A collider added to an inactive object counts once the object first becomes active.
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    // The object is already inactive when the collider arrives, so adding it must not make it
    // findable. It shows up at the origin beside A once the object is switched on.
    hidden.AddComponent<SphereCollider>();
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "A");
    hidden.SetActive(true);
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "A Hidden");

    // Destroyed at the end of the frame step; found until then.
    scene.Destroy(a.Object());
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "A Hidden");
    scene.Step(0.016f);
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "Hidden");
    // This removes the component and leaves its object in the scene, so a collider can go without
    // its owner and is again dropped during the step.
    scene.Destroy(*scene.Find("Hidden")->GetComponent<SphereCollider>());
    scene.Step(0.016f);
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "");
}

TEST_F(PhysicsTest, TransformChangesAreSeenByTheNextQuery) {
    GameObject& parent = scene.CreateObject("Parent");
    BoxCollider& box = Box("Box", {0, 0, 0}, glm::vec3(1), 0, &parent);
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "Box");

    box.Object().SetLocalPosition({40, 0, 0}); // far across the grid
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "");
    EXPECT_EQ(SphereNames({40, 0, 0}, 0.1f), "Box");

    parent.SetLocalPosition({0, 0, 10}); // moving a parent moves the child's box
    // The parent's offset adds to the child's local x of 40, which gives (40, 0, 10).
    EXPECT_EQ(SphereNames({40, 0, 10}, 0.1f), "Box");
    // A quarter turn about y takes local +x to world -z, so the child stands at 10 - 40 = -30 on
    // z.
    parent.SetLocalRotation(Turn(90, kUp)); // child now at (0, 0, -30)
    EXPECT_EQ(SphereNames({0, 0, -30}, 0.1f), "Box");
    EXPECT_EQ(RayName({0, 10, -30}, -kUp), "Box");

    // The child's offset halves to 20, so z is 10 - 20 = -10, and the half width is 0.25. The
    // probe at x = 0.4 with radius 0.1 gets no nearer than 0.3 and misses.
    parent.SetLocalScale(glm::vec3(0.5f)); // child at (0, 0, -10), half a unit wide
    EXPECT_EQ(SphereNames({0, 0, -10}, 0.1f), "Box");
    EXPECT_EQ(SphereNames({0.4f, 0, -10}, 0.1f), "");

    box.SetSize(glm::vec3(2));
    box.SetCenter({0, 0, 2}); // local +z under the turned parent: world +x, halved
    // The offset of 2 is halved to put the centre at x = 1, and size 2 halved gives a half width
    // of 0.5. The box spans 0.5 to 1.5 on x, which takes in 1.4.
    EXPECT_EQ(SphereNames({1.4f, 0, -10}, 0.1f), "Box");

    // Reparenting (keeping the world placement) and moving while disabled.
    box.Object().SetParent(nullptr);
    EXPECT_EQ(SphereNames({1.4f, 0, -10}, 0.1f), "Box");
    box.SetEnabled(false);
    // The collider is off during the move, so switching it on again must file it under its new
    // place. The kept rotation and scale still shift the centre by +1 on x, to (6, 5, 5).
    box.Object().SetPosition({5, 5, 5});
    box.SetEnabled(true);
    EXPECT_EQ(SphereNames({5, 5, 5}, 0.1f), "") << "the centre offset moves with it";
    EXPECT_EQ(SphereNames({6, 5, 5}, 0.1f), "Box");
}

// Physics refreshes a collider once per query at most, and not at all when its transform is
// back where it was: what counts is where the object stands at the query, however it got there.
TEST_F(PhysicsTest, ManyMovesBetweenTwoQueriesCountByWhereTheyEnd) {
    GameObject& parent = scene.CreateObject("Parent");
    BoxCollider& box = Box("Box", {0, 0, 0}, glm::vec3(1), 0, &parent);
    EXPECT_EQ(SphereNames({0, 0, 0}, 0.1f), "Box");

    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalPosition({20, 0, 0}); // marked twice, never read in between
    EXPECT_EQ(SphereNames({20, 0, 0}, 0.1f), "Box");

    parent.SetLocalPosition({30, 0, 0});
    // Reading Position makes the transform current between two moves. The second move must still
    // reach the physics, which the probes at 40 and 30 check.
    EXPECT_EQ(box.Object().Position(), glm::vec3(30, 0, 0)); // read between two moves
    parent.SetLocalPosition({40, 0, 0});
    EXPECT_EQ(SphereNames({40, 0, 0}, 0.1f), "Box");
    EXPECT_EQ(SphereNames({30, 0, 0}, 0.1f), "");

    box.Object().SetLocalScale(glm::vec3(3)); // a punch that ends where it began
    box.Object().SetLocalScale(glm::vec3(1));
    EXPECT_EQ(SphereNames({40, 0, 0}, 0.1f), "Box");
    // At its normal scale the box ends at x = 40.5. Had the tripled scale stuck, it would reach
    // 41.5 and this probe would find it.
    EXPECT_EQ(SphereNames({41.2f, 0, 0}, 0.1f), "");

    box.SetSize(glm::vec3(3)); // a new size at the same place is seen
    EXPECT_EQ(SphereNames({41.2f, 0, 0}, 0.1f), "Box");
    box.Object().SetLocalScale(glm::vec3(2)); // and so is a scale changed and left
    // Size 3 and scale 2 make a half width of 3, so the box now ends at x = 43 and takes in 42.8.
    EXPECT_EQ(SphereNames({42.8f, 0, 0}, 0.1f), "Box");
}

TEST_F(PhysicsTest, ResultsComeInCreationOrder) {
    // Created far to near; the overlap keeps creation order, the ray takes the nearest, and a
    // tie goes to the earlier created.
    Box("First", {0, 0, 3});
    Box("Second", {0, 0, 1});
    Box("Twin", {0, 0, 1});
    EXPECT_EQ(SphereNames({0, 0, 2}, 2.0f), "First Second Twin");
    // Second and Twin share one place and so one hit distance, which makes this the tie case.
    // First is farther off along the ray although it was created earlier.
    EXPECT_EQ(RayName({0, 0, -5}, kForward), "Second");
    EXPECT_EQ(BoxNames({0, 0, 2}, {1, 1, 2}, glm::quat(1, 0, 0, 0)), "First Second Twin");
}

TEST_F(PhysicsTest, WideCollidersAndWideQueriesWork) {
    // The plane's top is at y = 0, the same height as the underside of the block, so the small
    // sphere at (300, 0, 300) touches both.
    Box("Plane", {0, -0.5f, 0}, {2000, 1, 2000}, 6);
    Box("Block", {300, 0.5f, 300});
    EXPECT_EQ(RayName({300, 50, 300}, -kUp), "Block");
    EXPECT_EQ(RayName({-700, 50, 0}, -kUp), "Plane");
    EXPECT_EQ(RayName({-700, 50, 0}, -kUp, 10.0f), "");
    EXPECT_EQ(SphereNames({300, 0, 300}, 0.1f), "Plane Block");
    EXPECT_EQ(SphereNames({0, 0, 0}, 1e6f), "Plane Block");
    EXPECT_EQ(BoxNames({0, 0, 0}, glm::vec3(1e5f), Turn(30, kUp)), "Plane Block");
    // A query with a NaN radius finds nothing, and neither does a ray with a zero direction; both
    // simply come back empty.
    EXPECT_EQ(SphereNames({0, 0, 0}, NAN), "");
    EXPECT_EQ(RayName({0, 50, 0}, glm::vec3(0)), "");

    // Colliders filed under the old cell size have to be found under the new one, with no collider
    // moved in between.
    physics().SetCellSize(7.0f); // re-filed under the new grid
    EXPECT_EQ(RayName({300, 50, 300}, -kUp), "Block");
}

// The whole grid's cell count does not fit a signed 64-bit number.
TEST_F(PhysicsTest, AColliderSpanningTheWholeGridIsCheckedByEveryQuery) {
    Box("Huge", {0, 0, 0}, glm::vec3(3e38f), 6);
    Box("Block", {300, 0.5f, 300});
    // The mask picks layer 0, where Block sits by default, and leaves out Huge on layer 6.
    EXPECT_EQ(RayName({300, 50, 300}, -kUp, 1000.0f, 1u << 0), "Block");
    // The probe lies far outside any ordinary collider's reach but inside Huge, whose half extent
    // is 1.5e38.
    EXPECT_EQ(SphereNames({-1e30f, 0, 0}, 1.0f), "Huge");
    EXPECT_EQ(BoxNames({0, 0, 0}, glm::vec3(3e38f), Turn(0, kUp)), "Huge Block");
}

TEST_F(PhysicsTest, GridQueriesAgreeWithCheckingEveryCollider) {
    // The fixed seed makes a failure repeatable, and the round number printed with each check
    // tells which round to look at.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-12.0f, 12.0f);
    std::uniform_real_distribution<float> extent(0.1f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::vector<BoxCollider*> boxes;
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 position(coordinate(random), coordinate(random), coordinate(random));
        // Every third collider is a sphere, giving 50 spheres and 100 boxes. Both kinds go into
        // the scene mixed, so creation order runs across the two lists.
        if (i % 3 == 0) {
            spheres.push_back(&Sphere("S" + std::to_string(i), position, extent(random)));
        } else {
            BoxCollider& box = Box("B" + std::to_string(i), position,
                                   {extent(random), extent(random), extent(random)});
            box.Object().SetLocalRotation(Turn(angle(random), glm::normalize(position)));
            boxes.push_back(&box);
        }
    }

    int found = 0;
    for (int round = 0; round < 60; ++round) {
        // Move a few each round so the grid must keep up.
        for (int k = 0; k < 5; ++k) {
            BoxCollider* box = boxes[random() % boxes.size()];
            box->Object().SetLocalPosition(
                {coordinate(random), coordinate(random), coordinate(random)});
        }
        const glm::vec3 center(coordinate(random), coordinate(random), coordinate(random));
        const float radius = extent(random);
        const OrientedBox query{
            center,
            glm::mat3_cast(Turn(angle(random), glm::normalize(glm::vec3(1, 2, 3)))),
            {extent(random), extent(random), extent(random)}};
        // Positions stay within 12 on each axis and shapes reach at most 3 further, so a start at
        // z = 30 is outside them all and no ray begins inside a collider.
        const glm::vec3 origin(coordinate(random) * 2, coordinate(random) * 2, 30.0f);
        const Ray ray{origin, glm::normalize(-origin + glm::vec3(coordinate(random)))};

        std::vector<const Collider*> all;
        for (const BoxCollider* box : boxes)
            all.push_back(box);
        for (const SphereCollider* sphere : spheres)
            all.push_back(sphere);
        // Boxes and spheres were kept in separate lists, so they are sorted back into creation
        // order, the order the overlap queries promise.
        std::sort(all.begin(), all.end(), [](const Collider* a, const Collider* b) {
            return a->CreationOrder() < b->CreationOrder();
        });
        std::vector<const Collider*> bySphere, byBox;
        std::string nearest;
        float nearestDistance = 1e30f;
        for (const Collider* collider : all) {
            bool sphereHit, boxHit, rayHit;
            float distance = 0.0f;
            glm::vec3 normal;
            if (auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                const OrientedBox shape = box->WorldBox();
                sphereHit = Intersect::SphereBox({center, radius}, shape);
                boxHit = Intersect::BoxBox(shape, query);
                rayHit = Intersect::RayBox(ray, shape, 1e30f, distance, normal);
            } else {
                // The static cast is valid because the list holds just the two collider kinds, and
                // boxes were taken by the branch above.
                const SphereShape shape =
                    static_cast<const SphereCollider*>(collider)->WorldSphere();
                sphereHit = Intersect::SphereSphere(shape, {center, radius});
                boxHit = Intersect::SphereBox(shape, query);
                rayHit = Intersect::RaySphere(ray, shape, 1e30f, distance, normal);
            }
            if (sphereHit)
                bySphere.push_back(collider);
            if (boxHit)
                byBox.push_back(collider);
            // The strict comparison keeps the earlier collider on a tie, the same rule the raycast
            // follows.
            if (rayHit && distance < nearestDistance) {
                nearestDistance = distance;
                nearest = collider->Object().Name();
            }
        }
        auto names = [](const std::vector<const Collider*>& colliders) {
            std::string out;
            for (const Collider* collider : colliders)
                out += collider->Object().Name() + " ";
            return out;
        };
        const std::string expectedSphere = names(bySphere);
        const std::string expectedBox = names(byBox);
        auto gotSphere = physics().OverlapSphere(center, radius);
        auto gotBox =
            physics().OverlapBox(query.Center, query.HalfExtents, glm::quat_cast(query.Axes));
        // Names are compared in sequence, so a wrong order fails as well as a missing or extra
        // collider.
        EXPECT_EQ(names({gotSphere.begin(), gotSphere.end()}), expectedSphere) << round;
        EXPECT_EQ(names({gotBox.begin(), gotBox.end()}), expectedBox) << round;
        EXPECT_EQ(RayName(ray.Origin, ray.Direction, 1e30f), nearest) << round;
        // Counts what the brute-force side expected, so the test cannot pass on empty results
        // alone.
        found += static_cast<int>(bySphere.size() + byBox.size()) + (nearest.empty() ? 0 : 1);
    }
    EXPECT_GT(found, 60) << "the random cases should mostly find something";
}

TEST_F(PhysicsTest, CollidersComeFromContentKindsAndTemplateCopies) {
    const ComponentKind* box = ComponentKinds::Find("BoxCollider");
    const ComponentKind* sphere = ComponentKinds::Find("SphereCollider");
    ASSERT_TRUE(box && sphere);
    EXPECT_TRUE(box->FindField("Center") && box->FindField("Size"));
    EXPECT_TRUE(sphere->FindField("Center") && sphere->FindField("Radius"));

    auto house = GameObject::CreateDetached("House");
    house->SetLayer(9);
    GameObject& trigger = house->CreateChild("Trigger");
    auto& shape = trigger.AddComponent<BoxCollider>();
    shape.SetSize({2, 1, 2});
    shape.SetCenter({0, 0.5f, 0});
    trigger.SetLayer(9);
    // The template is detached from the scene, so the hit must come from the copy's own Trigger,
    // which is compared by address below.
    GameObject& copy = scene.Instantiate(*house);
    copy.SetPosition({10, 0, 0});
    RaycastHit hit;
    // The copied box spans x from 9 to 11 and y from 0 to 1, so x = 10.9 hits its top at y = 1
    // while x = 11.1 misses.
    ASSERT_TRUE(physics().Raycast({{10.9f, 10, 0}, -kUp}, 100.0f, 1u << 9, hit));
    EXPECT_EQ(hit.Object, copy.Find("Trigger"));
    EXPECT_FLOAT_EQ(hit.Point.y, 1.0f);
    EXPECT_EQ(RayName({11.1f, 10, 0}, -kUp), "");
}

TEST_F(PhysicsTest, ABrokenTransformLosesOnlyItsOwnCollider) {
    Box("Good", {0, 0, 0});
    BoxCollider& broken = Box("Broken", {3, 0, 0});
    broken.Object().SetLocalScale(glm::vec3(NAN));
    EXPECT_EQ(RayName({0, 10, 0}, -kUp), "Good");
    // The sphere reaches past x = 3, so it would take in Broken as well if its transform were
    // usable. Restoring the scale must bring the collider back.
    EXPECT_EQ(SphereNames({0, 0, 0}, 5.0f), "Good");
    broken.Object().SetLocalScale(glm::vec3(1));
    EXPECT_EQ(RayName({3, 10, 0}, -kUp), "Broken");
}
