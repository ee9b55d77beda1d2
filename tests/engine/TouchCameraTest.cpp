/*
 * Drives a touch-controlled camera with simulated pointer, wheel and two-finger input and checks
 * where the view ends up. The fixture puts the camera, its touch control and its glide on one
 * object; each test queues input on the scene and then steps it, as input takes effect when a
 * frame runs. Drags are given in pixels and results in world units on the ground plane y = 0, so
 * the expected numbers rest on the fixture's camera pose and size.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// An orthographic camera of size 5 on a 1280-pixel-high screen shows 128 pixels per unit.
constexpr float kPixelsPerUnit = 128.0f;
const glm::vec2 kMiddle(360.0f, 640.0f);

// Compares each component with an absolute tolerance of 0.001 units, about an eighth of a pixel at
// 128 pixels per unit.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

// A camera high above the ground, looking straight down: screen right is world +X, screen up
// is world -Z.
class TouchCameraTest : public ::testing::Test {
protected:
    TouchCameraTest() {
        object = &scene.CreateObject("Main Camera");
        object->SetPosition({0.0f, 10.0f, 0.0f});
        object->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        camera = &object->AddComponent<Camera>();
        camera->Orthographic = true;
        // The size is half the visible height: 10 units over 1280 pixels give the 128 of
        // kPixelsPerUnit, so the two must change together.
        camera->OrthographicSize = 5.0f;
        touch = &object->AddComponent<TouchCamera>();
        touch->PanBoundsMin = {-2.0f, -3.0f};
        touch->PanBoundsMax = {2.0f, 3.0f};
        // The same limits serve both projections: they bound the orthographic size here and the
        // distance to the view centre in perspective.
        touch->ZoomMin = 2.0f;
        touch->ZoomMax = 8.0f;
        focus = &object->AddComponent<TouchCameraFocus>();
        focus->GlideTime = 0.5f;
        scene.Step(kFrame);
    }

    // Presses at from, moves to to over a few frames and keeps holding.
    void DragTo(glm::vec2 from, glm::vec2 to, int frames = 4) {
        // The press gets a frame of its own, so the grip is taken at from before the pointer
        // moves. The last of the moves lands on to itself, since i / frames is then 1.
        scene.GetInput().PointerDown(from);
        scene.Step(kFrame);
        for (int i = 1; i <= frames; ++i) {
            scene.GetInput().PointerMove(from + (to - from) * (float(i) / float(frames)));
            scene.Step(kFrame);
        }
    }
    // The extra frame lets the release be seen before a test presses again.
    void Lift() {
        scene.GetInput().PointerUp();
        scene.Step(kFrame);
    }

    // Uses the camera's present pose, so the result for one pixel changes as the view pans; read
    // it before a drag to remember the gripped point.
    glm::vec3 GroundUnder(glm::vec2 screen) const {
        glm::vec3 hit(0.0f);
        camera->ScreenPointToPlane(screen, glm::vec3(0.0f), {0, 1, 0}, hit);
        return hit;
    }

    World world;
    // Bound to the world above it, so world must stay declared first.
    Scene& scene = world.GetScene();
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    TouchCamera* touch = nullptr;
    TouchCameraFocus* focus = nullptr;
};

} // namespace

TEST_F(TouchCameraTest, ADragKeepsTheGroundUnderTheFingerWithinTheBounds) {
    // One unit right and half a unit up. The ground follows the finger, so the camera goes the
    // other way: x to -1, and z to +0.5 because screen up is -Z.
    const glm::vec2 to = kMiddle + glm::vec2(kPixelsPerUnit, 0.5f * kPixelsPerUnit);
    const glm::vec3 gripped = GroundUnder(kMiddle);
    DragTo(kMiddle, to);
    EXPECT_TRUE(Near(GroundUnder(to), gripped));
    EXPECT_TRUE(Near(object->Position(), {-1.0f, 10.0f, 0.5f}));

    // Far to the right: the view centre stops at the bound, then follows back at once.
    const glm::vec2 farRight = to + glm::vec2(6.0f * kPixelsPerUnit, 0.0f);
    // Carries on the held drag without a new press. Six more units would put the centre at x = -7,
    // but the bound holds it at -2.
    for (int i = 1; i <= 4; ++i) {
        scene.GetInput().PointerMove(to + (farRight - to) * (float(i) / 4.0f));
        scene.Step(kFrame);
    }
    EXPECT_TRUE(Near(touch->ViewCentre(), {-2.0f, 0.0f, 0.5f}));
    // The five units dragged past the bound are not stored up: one unit back moves the centre from
    // -2 to -1 straight away.
    scene.GetInput().PointerMove(farRight + glm::vec2(-kPixelsPerUnit, 0.0f));
    scene.Step(kFrame);
    EXPECT_TRUE(Near(touch->ViewCentre(), {-1.0f, 0.0f, 0.5f}));
    Lift();
}

TEST_F(TouchCameraTest, ANewPressDoesNotCarryOnTheDragBeforeIt) {
    DragTo(kMiddle, kMiddle + glm::vec2(kPixelsPerUnit, 0));
    const glm::vec3 before = object->Position();
    // No step between the two calls, so no frame runs with the pointer up. Taken as one drag, the
    // jump between the two positions would pan by a unit on both axes.
    scene.GetInput().PointerUp();
    scene.GetInput().PointerDown(kMiddle + glm::vec2(0, kPixelsPerUnit));
    scene.Step(kFrame);
    EXPECT_TRUE(Near(object->Position(), before)) << "lifted and pressed again between frames";
    Lift();
}

TEST_F(TouchCameraTest, WheelAndPinchZoomWithinTheBounds) {
    scene.GetInput().Scroll(1.0f);
    scene.Step(kFrame);
    EXPECT_NEAR(camera->OrthographicSize, 5.0f / 1.1f, 1e-4f);
    // Far more zooming out than the range allows. The result is the limit itself, hence the exact
    // comparison.
    scene.GetInput().Scroll(-30.0f);
    scene.Step(kFrame);
    EXPECT_EQ(camera->OrthographicSize, 8.0f);

    // Fingers spread to twice their distance: the view halves.
    Input& input = scene.GetInput();
    // The pointer is the first finger and the extra touch the second. They sit evenly about the
    // middle, so their midpoint stays put while the gap grows from 100 to 200 pixels and the size
    // goes from 8 to 4.
    input.PointerDown(kMiddle - glm::vec2(50, 0));
    input.SetExtraTouches({{1, kMiddle + glm::vec2(50, 0), true}});
    scene.Step(kFrame);
    input.PointerMove(kMiddle - glm::vec2(100, 0));
    input.SetExtraTouches({{1, kMiddle + glm::vec2(100, 0), true}});
    scene.Step(kFrame);
    EXPECT_NEAR(camera->OrthographicSize, 4.0f, 1e-4f);
    // The gap triples to 600 pixels, which would give 4 / 3, below the minimum of 2.
    input.PointerMove(kMiddle - glm::vec2(300, 0));
    input.SetExtraTouches({{1, kMiddle + glm::vec2(300, 0), true}});
    scene.Step(kFrame);
    EXPECT_EQ(camera->OrthographicSize, 2.0f);
    EXPECT_TRUE(Near(object->Position(), {0.0f, 10.0f, 0.0f})) << "a pinch does not pan";
    input.SetExtraTouches({});
    Lift();
}

TEST_F(TouchCameraTest, PerspectiveZoomIsTheDistanceToTheViewCentre) {
    camera->Orthographic = false;
    // Called again because the projection changed after the fixture's first frame. The distance of
    // 10 is over the maximum of 8, so the camera comes down.
    touch->Setup();
    EXPECT_TRUE(Near(object->Position(), {0.0f, 8.0f, 0.0f})) << "set-up brings it in bounds";
    scene.GetInput().Scroll(-30.0f);
    scene.Step(kFrame);
    EXPECT_TRUE(Near(object->Position(), {0.0f, 8.0f, 0.0f}));
    scene.GetInput().Scroll(30.0f);
    scene.Step(kFrame);
    EXPECT_TRUE(Near(object->Position(), {0.0f, 2.0f, 0.0f}));
}

TEST_F(TouchCameraTest, NoPanningWhileOffNorFromADragThatStartedOff) {
    touch->SetEnabled(false);
    DragTo(kMiddle, kMiddle + glm::vec2(100, 0));
    EXPECT_TRUE(Near(object->Position(), {0.0f, 10.0f, 0.0f}));

    touch->SetEnabled(true);
    touch->Setup();
    // The pointer is still down from the drag made while the control was off, so this move belongs
    // to that drag.
    scene.GetInput().PointerMove(kMiddle + glm::vec2(200, 0));
    scene.Step(kFrame);
    EXPECT_TRUE(Near(object->Position(), {0.0f, 10.0f, 0.0f}));
    Lift();

    DragTo(kMiddle, kMiddle + glm::vec2(kPixelsPerUnit, 0));
    EXPECT_TRUE(Near(object->Position(), {-1.0f, 10.0f, 0.0f})) << "the next drag pans";
    Lift();
}

TEST_F(TouchCameraTest, GlidesToAWorldPositionAndReportsArrival) {
    int arrivals = 0;
    touch->SetEnabled(false);
    focus->FocusOn({1.5f, 0.0f, -2.0f}, [&] { ++arrivals; });
    // Half of the 0.5 s glide; the second step completes it. The touch control is off meanwhile,
    // which does not stop the glide.
    scene.Step(0.25f);
    EXPECT_TRUE(focus->IsGliding());
    EXPECT_FALSE(focus->HasArrived());
    scene.Step(0.25f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(focus->HasArrived());
    EXPECT_TRUE(Near(touch->ViewCentre(), {1.5f, 0.0f, -2.0f}));

    // Beyond the bounds, the glide stops at them.
    touch->SetEnabled(true);
    focus->FocusOn({9.0f, 0.0f, 0.0f});
    // 40 frames are about 0.67 s, longer than the glide.
    for (int i = 0; i < 40; ++i)
        scene.Step(kFrame);
    EXPECT_TRUE(Near(touch->ViewCentre(), {2.0f, 0.0f, 0.0f}));
    // The second glide was given no callback, and it does not run the first one's again.
    EXPECT_EQ(arrivals, 1);
}

TEST_F(TouchCameraTest, ADragThatStartedOnAWidgetNeverPans) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<InterfaceCanvas>();
    GameObject& panel = scene.CreateObject("Panel", &canvas);
    InterfaceRect& rect = panel.AddComponent<InterfaceRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 200});
    rect.CatchesPointer = true;

    // Starts inside the 200 by 200 panel at the corner and ends at x = 356, outside it: where the
    // press began decides.
    DragTo({100, 100}, {100 + 2 * kPixelsPerUnit, 100});
    EXPECT_TRUE(Near(object->Position(), {0.0f, 10.0f, 0.0f}));
    Lift();
}
