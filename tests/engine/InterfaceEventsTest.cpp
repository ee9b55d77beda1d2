/*
 * Checks how pointer input reaches interface elements: which ones lie under a point, which one
 * takes a press, and when the pointer belongs to the interface. The fixture gives each of its
 * tests a fresh screen canvas and helpers that send an input event and step the scene, because
 * presses are delivered during the step. Hit queries and Submit are called directly and take
 * effect at once. The last two tests build their own worlds to check canvas scaling and casts
 * through cameras.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ClickReceiver.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/SubmitReceiver.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Notes the notifications its element receives.
class Recorder : public Component, public ClickReceiver, public SubmitReceiver {
public:
    // Has to be set before the first notification, since both handlers use it without a null
    // check.
    std::vector<std::string>* Journal = nullptr;
    void OnPointerClick(const PointerEvent&) override {
        Journal->push_back(Object().Name() + ":click");
    }
    void OnSubmit(const PointerEvent&) override { Journal->push_back(Object().Name() + ":submit"); }
};

// A pass-through overlay: a click on it is handed to its target, if the target is under the
// pointer, as a submit.
class PassThrough : public Component, public ClickReceiver {
public:
    Ref<GameObject> Target;
    int Passed = 0;
    // Goes through all the hits, not just the topmost, because the overlay itself lies above its
    // target. Submit addresses the target directly, so the overlay's catching does not block it. A
    // target that is not under the pointer gets nothing.
    void OnPointerClick(const PointerEvent& event) override {
        for (const InterfaceHit& hit : GetScene().GetInterface().ElementsAt(event.Position))
            if (&hit.Element->Object() == Target.Get()) {
                GetScene().GetInterface().Submit(*Target, event);
                ++Passed;
                return;
            }
    }
};

// A screen canvas in pixels (no camera) over a 720 x 1280 screen.
struct InterfaceEventsTest : ::testing::Test {
    // Members are initialised in the order written and each uses an earlier one: the scene comes
    // from the world, the canvas object from the scene. Moving one up would use something not yet
    // built.
    World world;
    Scene& scene = world.GetScene();
    GameObject& canvasObject = scene.CreateObject("Canvas");
    InterfaceCanvas& canvas = canvasObject.AddComponent<InterfaceCanvas>();
    std::vector<std::string> journal;

    // An element whose lower-left corner is at `at` in its parent's lower-left frame.
    GameObject& Element(GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                        bool catches) {
        GameObject& object = scene.CreateObject(name, &parent);
        InterfaceRect& rect = object.AddComponent<InterfaceRect>();
        // With anchors and pivot at 0, 0 the position is the lower-left corner itself and the size
        // delta is the whole size, so coordinates directly under the canvas are screen pixels.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetPosition(at);
        rect.SetSizeDelta(size);
        rect.CatchesPointer = catches;
        return object;
    }

    // The handler keeps a reference to the count, so the caller's variable has to outlive every
    // press of this button.
    ButtonWidget& Button(GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size,
                         int& presses) {
        GameObject& object = Element(parent, name, at, size, true);
        ButtonWidget& button = object.AddComponent<ButtonWidget>();
        button.AddPressHandler([&presses] { ++presses; });
        return button;
    }

    std::vector<std::string> NamesAt(glm::vec2 screen) const {
        std::vector<std::string> names;
        for (const InterfaceHit& hit : scene.GetInterface().ElementsAt(screen))
            names.push_back(hit.Element->Object().Name() + (hit.Catches ? "*" : ""));
        return names;
    }

    // Sends the event and steps once. Tests that need several changes within one frame call the
    // input directly and step afterwards.
    void Down(glm::vec2 at) {
        scene.GetInput().PointerDown(at);
        scene.Step(0.016f);
    }
    void Up(glm::vec2 at) {
        scene.GetInput().PointerUp(at);
        scene.Step(0.016f);
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
};

} // namespace

TEST_F(InterfaceEventsTest, HitsListEveryElementUnderThePointTopmostFirst) {
    GameObject& panel = Element(canvasObject, "Panel", {100, 100}, {400, 400}, false);
    Element(panel, "Back", {0, 0}, {200, 200}, true);
    GameObject& front = Element(panel, "Front", {50, 50}, {200, 200}, true);
    Element(front, "Label", {0, 0}, {100, 100}, false);
    GameObject& hidden = Element(panel, "Hidden", {0, 0}, {400, 400}, true);
    hidden.SetActive(false);

    // On both axes Panel covers 100 to 500, Back 100 to 300, Front 150 to 350 and Label 150 to
    // 250. So 170 lies in all four, 120 misses Front and Label, and 50 reaches the canvas alone.
    // Children lie over their parents, later siblings over earlier ones.
    EXPECT_EQ(NamesAt({170, 170}),
              (std::vector<std::string>{"Label", "Front*", "Back*", "Panel", "Canvas"}));
    EXPECT_EQ(NamesAt({120, 120}), (std::vector<std::string>{"Back*", "Panel", "Canvas"}));
    EXPECT_EQ(NamesAt({50, 50}), (std::vector<std::string>{"Canvas"}));
    // Label is topmost here but does not catch, so the answer is Front beneath it.
    EXPECT_EQ(scene.GetInterface().TopmostCatchingAt({170, 170}),
              front.GetComponent<InterfaceRect>());
    EXPECT_EQ(scene.GetInterface().TopmostCatchingAt({50, 50}), nullptr);

    // A canvas sorted higher lies over this one; a world canvas lies under every screen canvas.
    GameObject& popup = scene.CreateObject("Popup");
    popup.AddComponent<InterfaceCanvas>().SortOrder = 1;
    GameObject& worldObject = scene.CreateObject("World");
    InterfaceCanvas& world = worldObject.AddComponent<InterfaceCanvas>();
    world.Placement = CanvasPlacement::World;
    // Adding the canvas also gave the object its rect. The rect is 100 x 100 around the origin,
    // which the camera shows at the screen's middle, 360, 640; Panel ends at 500 and is not hit
    // there.
    worldObject.GetComponent<InterfaceRect>()->SetSizeDelta({100, 100});
    GameObject& eye = scene.CreateObject("Eye");
    eye.SetLocalPosition({0, 0, 10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.Orthographic = true;
    world.EventCamera = &camera;
    EXPECT_EQ(NamesAt({360, 640}), (std::vector<std::string>{"Popup", "Canvas", "World"}));
}

TEST_F(InterfaceEventsTest, PressesGoToTheTopmostCatchingElementWhenDownAndUpMeetOnIt) {
    int presses = 0;
    Button(canvasObject, "Button", {100, 100}, {100, 100}, presses);
    struct Move {
        const char* Name;
        glm::vec2 DownAt, UpAt;
        bool SameFrame;
        int Presses;
    };
    // The button covers 100 to 200 on both axes. Down and up need to meet on the same element, not
    // at the same point.
    const Move moves[] = {
        {"down and up on it", {150, 150}, {160, 140}, false, 1},
        {"down and up in one frame", {150, 150}, {150, 150}, true, 1},
        {"down on it, up beside it", {150, 150}, {300, 300}, false, 0},
        {"down beside it, up on it", {300, 300}, {150, 150}, false, 0},
    };
    for (const Move& move : moves) {
        presses = 0;
        scene.GetInput().PointerDown(move.DownAt);
        // Without this step both events arrive in one frame, and the tap has to count all the
        // same.
        if (!move.SameFrame)
            scene.Step(0.016f);
        Up(move.UpAt);
        EXPECT_EQ(presses, move.Presses) << move.Name;
    }
}

TEST_F(InterfaceEventsTest, ALiftAndANewPressBetweenTwoFramesAreTwoPresses) {
    int first = 0;
    int second = 0;
    Button(canvasObject, "First", {0, 0}, {100, 100}, first);
    Button(canvasObject, "Second", {300, 300}, {100, 100}, second);
    Down({50, 50});
    // Not stepped on its own: the next Down adds a press elsewhere and then steps, so a single
    // frame holds the end of the first tap and the start of the second.
    scene.GetInput().PointerUp({50, 50});
    Down({350, 350});
    EXPECT_EQ(first, 1) << "lifted where it went down";
    EXPECT_EQ(second, 0) << "still held";
    scene.Step(0.016f);
    EXPECT_TRUE(scene.GetInterface().PointerBelongsToInterface()) << "the new press is held";
    Up({350, 350});
    EXPECT_EQ(second, 1);
}

TEST_F(InterfaceEventsTest, TheCatchingFlagDecidesWhatTakesThePress) {
    int presses = 0;
    ButtonWidget& button = Button(canvasObject, "Button", {100, 100}, {100, 100}, presses);
    GameObject& label = Element(button.Object(), "Label", {10, 10}, {50, 50}, true);

    Tap({120, 120});
    EXPECT_EQ(presses, 1) << "a catching label without a receiver passes the press to its button";

    // The next tap at 150, 150 lies inside both the button and its label, which covers 110 to 160,
    // so both flags are cleared to leave nothing that catches.
    button.Object().GetComponent<InterfaceRect>()->CatchesPointer = false;
    label.GetComponent<InterfaceRect>()->CatchesPointer = false;
    Tap({150, 150});
    EXPECT_EQ(presses, 1) << "an element that does not catch is not pressed";

    button.Object().GetComponent<InterfaceRect>()->CatchesPointer = true;
    // Made after the button under the same parent, so it lies above it. It has no receiver, and a
    // press is passed up to parents, not down to a sibling underneath.
    GameObject& cover = Element(canvasObject, "Cover", {0, 0}, {720, 1280}, true);
    Tap({150, 150});
    EXPECT_EQ(presses, 1) << "a catching cover above the button takes the press";

    cover.GetComponent<InterfaceRect>()->CatchesPointer = false;
    button.Pressable = false;
    Tap({150, 150});
    EXPECT_EQ(presses, 1) << "a button that is not pressable does nothing";
    button.Pressable = true;
    Tap({150, 150});
    EXPECT_EQ(presses, 2);
}

TEST_F(InterfaceEventsTest, APointerDownOnACatchingElementBelongsToTheInterfaceUntilReleased) {
    Element(canvasObject, "Panel", {0, 0}, {200, 200}, true);
    Element(canvasObject, "Glass", {300, 300}, {200, 200}, false);
    InterfaceEvents& events = scene.GetInterface();

    Down({100, 100});
    EXPECT_TRUE(events.PointerBelongsToInterface());
    // The pointer's owner is settled when it goes down and kept through the frame of its release;
    // moving on or off an element in between does not change it.
    scene.GetInput().PointerMove({600, 600});
    scene.Step(0.016f);
    EXPECT_TRUE(events.PointerBelongsToInterface()) << "still held, now over the world";
    Up({600, 600});
    EXPECT_TRUE(events.PointerBelongsToInterface()) << "the release frame belongs to it too";
    scene.Step(0.016f);
    EXPECT_FALSE(events.PointerBelongsToInterface());

    Down({400, 400});
    EXPECT_FALSE(events.PointerBelongsToInterface()) << "over an element that does not catch";
    scene.GetInput().PointerMove({100, 100});
    scene.Step(0.016f);
    EXPECT_FALSE(events.PointerBelongsToInterface()) << "moving over the interface later";
    Up({100, 100});

    // When the step runs the pointer is no longer held, so ownership has to come from the press
    // seen in that frame.
    scene.GetInput().PointerDown({100, 100});
    scene.GetInput().PointerUp({100, 100});
    scene.Step(0.016f);
    EXPECT_TRUE(events.PointerBelongsToInterface()) << "down and up within one frame";
}

TEST_F(InterfaceEventsTest, SubmitReachesOnlyTheGivenElement) {
    int presses = 0;
    ButtonWidget& button = Button(canvasObject, "Button", {100, 100}, {100, 100}, presses);
    // Sits on the same object as the button widget, so one Submit reaches both, and the journal
    // can grow while the press count stays.
    Recorder& onButton = button.Object().AddComponent<Recorder>();
    onButton.Journal = &journal;
    GameObject& child = Element(button.Object(), "Child", {0, 0}, {10, 10}, false);
    InterfaceEvents& events = scene.GetInterface();

    EXPECT_TRUE(events.Submit(button.Object(), {}));
    EXPECT_EQ(presses, 1) << "a button's submit presses it";
    EXPECT_EQ(journal, (std::vector<std::string>{"Button:submit"}));
    // Unlike a click, which a parent's receiver can take, a submit asks the given object alone and
    // returns false when it has no receiver.
    EXPECT_FALSE(events.Submit(child, {})) << "no receiver on the child, none asked above it";
    EXPECT_EQ(presses, 1);

    button.Pressable = false;
    events.Submit(button.Object(), {});
    EXPECT_EQ(presses, 1) << "not pressable";
    EXPECT_EQ(journal.size(), 2u) << "other receivers still hear it";
    button.Pressable = true;
    onButton.SetEnabled(false);
    events.Submit(button.Object(), {});
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(journal.size(), 2u) << "disabled receivers hear nothing";
}

TEST_F(InterfaceEventsTest, AnOverlayCanPassATapOnItsTargetThroughAsASubmit) {
    int presses = 0;
    ButtonWidget& target = Button(canvasObject, "Target", {100, 100}, {100, 100}, presses);
    int other = 0;
    Button(canvasObject, "Other", {300, 100}, {100, 100}, other);
    // Made last and as large as the screen, the overlay takes every tap, so Target's press can
    // arrive only through Submit.
    GameObject& overlay = Element(canvasObject, "Overlay", {0, 0}, {720, 1280}, true);
    PassThrough& pass = overlay.AddComponent<PassThrough>();
    pass.Target = &target.Object();

    Tap({150, 150});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pass.Passed, 1);
    Tap({350, 150});
    EXPECT_EQ(other, 0) << "a tap beside the target ends at the overlay";
    EXPECT_EQ(pass.Passed, 1);
}

// InterfaceCanvasTest.cpp uses the same suite name. GoogleTest then needs every test name in the
// suite to differ and all of its tests to share one fixture class, so these stay TEST.
TEST(InterfaceCanvas, ScreenCanvasFitsTheReferenceAndCastsThroughItsCamera) {
    struct ScreenCase {
        int Width, Height;
        bool WithCamera;
        glm::vec2 CanvasSize;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the canvas size is the screen
    // divided by it. For 1280 x 720 the ratios are about 1.78 and 0.5625, so the canvas is about
    // 2275.6 x 1280.
    const ScreenCase cases[] = {
        {720, 1280, false, {720, 1280}},   {360, 640, false, {720, 1280}},
        {1080, 1280, false, {1080, 1280}}, {720, 1600, true, {720, 1600}},
        {1440, 1280, true, {1440, 1280}},  {1280, 720, true, {1280 / 0.5625f, 1280}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        World sceneWorld;
        Scene& scene = sceneWorld.GetScene();
        scene.GetScreen() = {c.Width, c.Height};
        GameObject& eye = scene.CreateObject("UICamera");
        eye.SetLocalPosition({1000, 0, 0});
        Camera& camera = eye.AddComponent<Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 5;
        GameObject& root = scene.CreateObject("Root");
        InterfaceCanvas& canvas = root.AddComponent<InterfaceCanvas>();
        if (c.WithCamera)
            canvas.EventCamera = &camera;
        scene.Step(0.016f);
        EXPECT_NEAR(canvas.Rect().Size().x, c.CanvasSize.x, 0.01f);
        EXPECT_NEAR(canvas.Rect().Size().y, c.CanvasSize.y, 0.01f);

        // A 100-unit corner square anchored to the upper right covers the screen's corner.
        GameObject& corner = scene.CreateObject("Corner", &root);
        InterfaceRect& rect = corner.AddComponent<InterfaceRect>();
        rect.SetAnchors({1, 1}, {1, 1});
        rect.SetPivot({1, 1});
        rect.SetSizeDelta({100, 100});
        // The square's side in screen pixels. Half a side in from both edges is its middle, and
        // one and a half from the right is beside it. On 1280 x 720 the side is 56.25, which puts
        // inside at 1251.875, 691.875 and outside at 1195.625 across.
        const float pixels = 100.0f * canvas.ScaleFactor();
        const glm::vec2 inside(c.Width - pixels * 0.5f, c.Height - pixels * 0.5f);
        const glm::vec2 outside(c.Width - pixels * 1.5f, c.Height - pixels * 0.5f);
        EXPECT_EQ(scene.GetInterface().TopmostCatchingAt(inside), nullptr);
        rect.CatchesPointer = true;
        EXPECT_EQ(scene.GetInterface().TopmostCatchingAt(inside), &rect);
        EXPECT_EQ(scene.GetInterface().TopmostCatchingAt(outside), nullptr);

        // A screen point cast onto the canvas plane lands where an element would cover it.
        glm::vec3 world;
        ASSERT_TRUE(canvas.Rect().CastScreenPoint(inside, canvas.CastCamera(), world));
        const glm::vec3 local = root.InverseTransformPoint(world);
        // Local coordinates start at the canvas's centre, so 50 units in from the upper-right
        // corner is half the size less 50: 310, 590 on a 720 x 1280 canvas.
        EXPECT_NEAR(local.x, c.CanvasSize.x * 0.5f - 50.0f, 0.05f);
        EXPECT_NEAR(local.y, c.CanvasSize.y * 0.5f - 50.0f, 0.05f);
        EXPECT_NEAR(local.z, 0.0f, 1e-3f);
    }
}

TEST(InterfaceCanvas, WorldPointMapsOntoTheInterfacePlaneThroughBothCameras) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& eye = scene.CreateObject("Main");
    // 20 up and 20 back with a downward pitch of 45 degrees points the main camera at the origin,
    // so the house near it is in view.
    eye.SetLocalPosition({0, 20, 20});
    eye.SetLocalEulerAngles({-45, 0, 0});
    Camera& main = eye.AddComponent<Camera>();
    main.IsMain = true;
    GameObject& uiEye = scene.CreateObject("UICamera");
    uiEye.SetLocalPosition({0, -500, 0});
    Camera& ui = uiEye.AddComponent<Camera>();
    ui.Orthographic = true;
    ui.OrthographicSize = 640;
    GameObject& root = scene.CreateObject("Root");
    InterfaceCanvas& canvas = root.AddComponent<InterfaceCanvas>();
    canvas.EventCamera = &ui;
    scene.Step(0.016f);

    const glm::vec3 house(3, 0, -2);
    const glm::vec3 screen = main.WorldToScreenPoint(house);
    glm::vec3 onInterface;
    // The screen point links the two cameras: one projects the house to it, the other casts it
    // onto the canvas plane. The assertion stops the test if the cast fails, before its output is
    // read.
    ASSERT_TRUE(canvas.Rect().CastScreenPoint({screen.x, screen.y}, &ui, onInterface));
    EXPECT_NEAR(onInterface.z, -100.0f, 1e-3f) << "on the canvas plane, 100 in front";
    // Projecting the cast point back through the interface camera has to give the same pixel, so
    // an element placed there would appear over the house.
    const glm::vec3 back = ui.WorldToScreenPoint(onInterface);
    EXPECT_NEAR(back.x, screen.x, 0.01f);
    EXPECT_NEAR(back.y, screen.y, 0.01f);
}
