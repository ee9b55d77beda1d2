/*
 * Checks how anchors, pivot, position, size delta and offsets turn into a rectangle's world
 * corners, and how those corners react when the parent, the object or a camera changes. The
 * fixture builds a parent and a child rectangle; its tests set one side of the layout and read
 * back the other, so setters are judged through WorldCorners, the offsets or the object's local
 * position. The remaining tests build their own worlds to cover reparenting, screen casts and
 * copies of inactive objects.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// The tolerance absorbs the float rounding left by layout and rotation; the label tells which
// corner or value failed.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    ExpectNear(glm::vec2(actual), glm::vec2(expected), what);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A 200 x 100 parent centred on the world origin: its lower-left corner is (-100, -50).
struct InterfaceRectLayout : ::testing::Test {
    // The order of these members matters: they are initialised from top to bottom, and a member
    // cannot move above the one it is made from.
    World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    InterfaceRect& parentRect = parent.AddComponent<InterfaceRect>();
    GameObject& child = scene.CreateObject("Child", &parent);
    InterfaceRect& rect = child.AddComponent<InterfaceRect>();

    InterfaceRectLayout() { parentRect.SetSizeDelta({200, 100}); }

    // Corner 0 is the lower-left and corner 2 the one diagonally opposite, so these two are enough
    // to pin down an unrotated rectangle.
    glm::vec2 LowerLeft() const { return glm::vec2(rect.WorldCorners()[0]); }
    glm::vec2 UpperRight() const { return glm::vec2(rect.WorldCorners()[2]); }
};

struct LayoutCase {
    const char* Name;
    // Position is measured from the anchors to the pivot. Size is added to the span between the
    // anchors: with equal anchors it is the size itself, with stretched ones a negative value
    // leaves margins.
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
    glm::vec2 LowerLeft, UpperRight;
};

} // namespace

TEST_F(InterfaceRectLayout, AnchorsPivotPositionAndSizeGiveTheWorldRectangle) {
    // Worked example, "stretched, uneven margins": the anchors span 200 x 100, and the size delta
    // (-30, -10) leaves 170 x 90. The centre pivot stands at (5, 5), so x runs from 5 - 85 = -80
    // to 90 and y from 5 - 45 = -40 to 50.
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {-25, -10}, {25, 10}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 20}, {-90, -45}, {-60, -25}},
        {"upper-right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {40, 20},
         {50, 20},
         {90, 40}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, -50}, {100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-90, -30},
         {90, 30}},
        {"stretched, uneven margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {5, 5},
         {-30, -10},
         {-80, -40},
         {90, 50}},
        {"bottom bar stretched across",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 10},
         {-20, 30},
         {-90, -40},
         {90, -10}},
    };
    // One rectangle serves all the cases, so each pass sets all four inputs; leaving one out would
    // carry over the value of the case before.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        rect.SetAnchors(c.AnchorMin, c.AnchorMax);
        rect.SetPivot(c.Pivot);
        rect.SetPosition(c.Position);
        rect.SetSizeDelta(c.Size);
        ExpectNear(LowerLeft(), c.LowerLeft, "lower-left");
        ExpectNear(UpperRight(), c.UpperRight, "upper-right");
        // Size is the resulting extent, not the size delta: the plain stretched case has a delta
        // of zero and a size of 200 x 100.
        ExpectNear(rect.Size(), c.UpperRight - c.LowerLeft, "size");
        // The corner offsets are the corners measured from their anchors.
        const glm::vec2 parentMin(-100, -50), parentSize(200, 100);
        // For the uneven margins this gives (-80, -40) - (-100, -50) = (10, 10) as the minimum and
        // (90, 50) - (100, 50) = (-10, 0) as the maximum offset.
        ExpectNear(rect.OffsetMin(), c.LowerLeft - (parentMin + c.AnchorMin * parentSize),
                   "offset min");
        ExpectNear(rect.OffsetMax(), c.UpperRight - (parentMin + c.AnchorMax * parentSize),
                   "offset max");
        // The object stands at the pivot.
        ExpectNear(glm::vec2(child.LocalPosition()), glm::mix(c.LowerLeft, c.UpperRight, c.Pivot),
                   "pivot");
    }
}

TEST_F(InterfaceRectLayout, OffsetsSetMarginsThatHoldWhenTheParentResizes) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -5});
    // The parent's corners (-100, -50) and (100, 50) plus the offsets give (-90, -30) and (70,
    // 45); a negative maximum offset points inwards.
    ExpectNear(LowerLeft(), {-90, -30}, "lower-left");
    ExpectNear(UpperRight(), {70, 45}, "upper-right");

    GameObject& badge = scene.CreateObject("Badge", &parent);
    InterfaceRect& top = badge.AddComponent<InterfaceRect>();
    // Both anchors meet at the middle of the parent's top edge and the pivot is the badge's own
    // top centre, so its upper edge lies on the parent's.
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({20, 10});

    parentRect.SetSizeDelta({400, 300});
    // The parent now reaches from (-200, -150) to (200, 150), and the same offsets are added to
    // these new corners.
    ExpectNear(LowerLeft(), {-190, -130}, "margins kept, lower-left");
    ExpectNear(UpperRight(), {170, 145}, "margins kept, upper-right");
    ExpectNear(rect.OffsetMin(), {10, 20}, "offset min unchanged");
    ExpectNear(glm::vec2(top.WorldCorners()[2]), {10, 150}, "the badge sticks to the top");
}

TEST_F(InterfaceRectLayout, MovingTheObjectMovesTheRectangle) {
    rect.SetSizeDelta({20, 20});
    child.SetLocalPosition({30, -10, 4});
    // The default anchors meet at the parent's centre, which is also its pivot here, so the
    // anchored position equals the local x and y.
    ExpectNear(rect.Position(), {30, -10}, "position follows the object");
    ExpectNear(LowerLeft(), {20, -20}, "lower-left");
    EXPECT_EQ(child.LocalPosition().z, 4.0f);

    // A later change of the parent keeps the moved position.
    parentRect.SetPivot({0, 0});
    ExpectNear(rect.Position(), {30, -10}, "position kept");
    // With the pivot at the parent's lower-left corner, its centre lies at (100, 50) in local
    // space; adding the kept position (30, -10) gives (130, 40).
    ExpectNear(glm::vec2(child.LocalPosition()), {130, 40}, "re-placed from the new pivot");
}

// A panel copied at the top level, moved under the interface root keeping its world place,
// its offsets written back and its local placement reset keeps its margins inside the root.
TEST(InterfaceRect, ReparentedPanelKeepsItsMarginsWhenItsOffsetsAreWrittenBack) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& root = scene.CreateObject("Root");
    root.SetLocalPosition({50, 70, 0});
    root.AddComponent<InterfaceRect>().SetSizeDelta({720, 1280});

    auto tmpl = GameObject::CreateDetached("Panel");
    auto& panelRect = tmpl->AddComponent<InterfaceRect>();
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetOffsetMin({10, 20});
    panelRect.SetOffsetMax({-10, -20});
    GameObject& panel = scene.Instantiate(*tmpl);
    InterfaceRect& rect = *panel.GetComponent<InterfaceRect>();

    // The margins have to be read before SetParent, which changes them in order to hold the world
    // place.
    const glm::vec2 min = rect.OffsetMin();
    const glm::vec2 max = rect.OffsetMax();
    panel.SetParent(&root, true);
    EXPECT_NE(rect.OffsetMin(), min) << "moving it kept its world place, not its margins";
    rect.SetOffsetMin(min);
    rect.SetOffsetMax(max);
    // Zero agrees with the offsets just written because the margins are symmetric and the pivot is
    // central. With uneven margins this reset would shift the rectangle, since moving the object
    // moves its position.
    panel.SetLocalPosition({0, 0, 0});
    panel.SetLocalScale({1, 1, 1});

    ExpectNear(rect.OffsetMin(), {10, 20}, "offset min");
    ExpectNear(rect.OffsetMax(), {-10, -20}, "offset max");
    // The root's lower-left corner is (50 - 360, 70 - 640); the margins of 10 and 20 bring it to
    // (50 - 350, 70 - 620).
    ExpectNear(glm::vec2(rect.WorldCorners()[0]), {50 - 350, 70 - 620}, "lower-left in world");
    EXPECT_EQ(panel.LocalPosition(), glm::vec3(0));
}

TEST(InterfaceRect, CornersAndCastsFollowTheParentsTransform) {
    World sceneWorld;
    Scene& scene = sceneWorld.GetScene();
    GameObject& holder = scene.CreateObject("Holder");
    holder.SetLocalPosition({0, 0, -10});
    holder.SetLocalScale({2, 2, 2});
    holder.SetLocalEulerAngles({0, 90, 0}); // the rectangle now faces +X
    InterfaceRect& rect = holder.AddComponent<InterfaceRect>();
    rect.SetSizeDelta({4, 2});

    const auto corners = rect.WorldCorners();
    // The local corner (-2, -1) doubles to (-4, -2); the quarter turn about Y carries x = -4 to z
    // = +4, and the holder's z of -10 makes that -6.
    ExpectNear(corners[0], {0, -2, -6}, "lower-left");
    ExpectNear(corners[2], {0, 2, -14}, "upper-right");

    GameObject& eye = scene.CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.Orthographic = true;
    // Half the view height in world units: on a screen 1280 pixels high, one pixel covers one
    // unit.
    camera.OrthographicSize = 640;
    eye.SetLocalPosition({10, 0, -10});
    eye.SetLocalEulerAngles({0, 90, 0}); // looks along -X, at the rectangle
    // Screen centre (360, 640) looks straight at the rectangle's pivot.
    glm::vec3 world;
    // Seen from here, screen right is -Z, so one pixel right and one up lands at z = -11 and y =
    // 1.
    ASSERT_TRUE(rect.CastScreenPoint({360 + 1, 640 + 1}, &camera, world));
    ExpectNear(world, {0, 1, -11}, "cast point");
    // The scaled rectangle is 8 units wide, 4 to either side of its pivot, so 3 pixels off is
    // inside and 5 is outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({360 + 3, 640 + 1}, &camera));
    EXPECT_FALSE(rect.ContainsScreenPoint({360 + 5, 640}, &camera));

    // The view direction now runs parallel to the plane, so there is no point where the two meet.
    eye.SetLocalEulerAngles({0, 0, 0}); // now the rectangle's plane is edge-on
    EXPECT_FALSE(rect.CastScreenPoint({360, 640}, &camera, world));
}

// Copies of a panel's hidden templates are placed by code before they are shown or laid out.
TEST(InterfaceRect, ACopyMovedBeforeItsFirstFrameStaysWhereItWasPut) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& panel = scene.CreateObject("Panel");
    panel.AddComponent<InterfaceRect>().SetSizeDelta({720, 1280});
    GameObject& tip = scene.CreateObject("Tip", &panel);
    // Copies of an inactive object start inactive, so both are placed before they have been active
    // for a frame.
    tip.SetActive(false);
    InterfaceRect& tipRect = tip.AddComponent<InterfaceRect>();
    tipRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    tipRect.SetPosition({0, 100});
    tipRect.SetSizeDelta({200, 50});

    GameObject& shown = scene.Instantiate(tip, &panel);
    shown.SetPosition({30, -40, 0});
    shown.SetActive(true);
    GameObject& slid = scene.Instantiate(tip, &panel);
    // The panel's bottom edge is at y = -640, so this puts the pivot right on the anchor and the
    // anchored position becomes zero.
    slid.SetLocalPosition({0, -640, 0});
    slid.SetActive(true);
    scene.Step(0.016f);
    panel.GetComponent<InterfaceRect>()->SetSizeDelta({720, 1600});

    // Growing from 1280 to 1600 lowers the panel's bottom edge by 160, and the moved copy goes
    // down with it.
    ExpectNear(shown.Position(), {30, -40 - 160, 0}, "stays put (and anchored to the bottom)");
    ExpectNear(slid.GetComponent<InterfaceRect>()->Position(), {0, 0}, "moved to the bottom");
    ExpectNear(glm::vec2(slid.LocalPosition()), {0, -800}, "anchored to the bottom");
}
