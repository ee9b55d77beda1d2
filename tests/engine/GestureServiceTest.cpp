/*
 * Feeds scripted pointer input to a scene frame by frame and compares the gestures its listeners
 * hear with the expected ones. Input set between two steps is seen by the next step, so the tests
 * control timing purely by how many steps they place between a press and its release. Most tests
 * script presses through a shared player and log gestures as words; those about several touches or
 * presses within a frame drive the input directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/GestureService.h"
#include "platform/input/Input.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Holds and gaps in the tests are multiples of this step, so each maps to a whole number of
// frames.
constexpr float kFrame = 0.05f;

struct Press {
    float GapBefore = 0.5f; // seconds from the previous release frame to the press frame
    float Hold = 0.1f;      // seconds from the press frame to the release frame
    glm::vec2 At{300.0f, 500.0f};
    float Wander = 0.0f; // pixels the finger strays sideways before coming back
};

struct TapCase {
    const char* Name;
    std::vector<Press> Presses;
    std::vector<std::string> Heard;
};

// Rounds rather than truncates, because a float quotient such as 0.3 / 0.05 may land just under 6
// and would then lose a frame.
int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

// Logs gestures in the order they arrive. The callbacks capture this and are not removed here, so
// a recorder must stay in place, uncopied, for as long as its scene is stepped.
class Recorder {
public:
    explicit Recorder(GestureService& gestures) {
        gestures.Add(GestureKind::TouchStart, [this](const Gesture&) { Heard.push_back("start"); });
        gestures.Add(GestureKind::SimpleTap, [this](const Gesture&) { Heard.push_back("tap"); });
        gestures.Add(GestureKind::DoubleTap, [this](const Gesture&) { Heard.push_back("double"); });
    }
    std::vector<std::string> Heard;
};

// Times are counted between the steps that see the input. A gap of 0.1 s is two frames: one idle
// step, then the step that sees the press. A hold of 0.1 s is also two: the press step, one move
// step, then the release step falls two frames after the press.
void Play(Scene& scene, const std::vector<Press>& presses) {
    Input& input = scene.GetInput();
    for (const Press& press : presses) {
        // Starts at 1 because the step that sees the press is the last frame of the gap.
        for (int i = 1; i < Frames(press.GapBefore); ++i)
            scene.Step(kFrame);
        input.PointerDown(press.At);
        const int held = Frames(press.Hold);
        // With a hold of zero no step runs here, so down and up both reach the same step below.
        if (held > 0)
            scene.Step(kFrame);
        for (int i = 1; i < held; ++i) {
            // Strays on the first held frame only, so Wander has no effect unless the hold lasts
            // at least two frames. At 0.15 s the finger strays, returns, then lifts where it went
            // down, so comparing only the press and release points would miss the movement.
            input.PointerMove(press.At + glm::vec2(i == 1 ? press.Wander : 0.0f, 0.0f));
            scene.Step(kFrame);
        }
        input.PointerUp(press.At);
        scene.Step(kFrame);
    }
}

} // namespace

TEST(GestureService, ClassifiesTapsByTimingAndMovement) {
    const glm::vec2 far(360.0f, 500.0f); // 60 px from the default spot
    // An inner {} is one press with the default values. The pairs of cases bracket the limits: a
    // 0.3 s hold is a tap and 0.35 s is not, 15 px of straying passes and 25 px does not, a 0.3 s
    // gap makes a double and 0.4 s does not. A double uses up both taps, so a third quick tap
    // counts as a first one again.
    const std::vector<TapCase> cases = {
        {"quick tap", {{}}, {"start", "tap"}},
        {"down and up between two frames", {{.Hold = 0.0f}}, {"start", "tap"}},
        {"held as long as a tap may be", {{.Hold = 0.3f}}, {"start", "tap"}},
        {"held too long", {{.Hold = 0.35f}}, {"start"}},
        {"strayed a little", {{.Hold = 0.15f, .Wander = 15.0f}}, {"start", "tap"}},
        {"strayed too far and came back", {{.Hold = 0.15f, .Wander = 25.0f}}, {"start"}},
        {"second tap soon and near",
         {{}, {.GapBefore = 0.1f}},
         {"start", "tap", "start", "double"}},
        {"second tap at the window's end",
         {{}, {.GapBefore = 0.3f}},
         {"start", "tap", "start", "double"}},
        {"second tap too late", {{}, {.GapBefore = 0.4f}}, {"start", "tap", "start", "tap"}},
        {"second tap too far",
         {{}, {.GapBefore = 0.1f, .At = far}},
         {"start", "tap", "start", "tap"}},
        {"three quick taps",
         {{}, {.GapBefore = 0.1f}, {.GapBefore = 0.1f}},
         {"start", "tap", "start", "double", "start", "tap"}},
        {"four quick taps",
         {{}, {.GapBefore = 0.1f}, {.GapBefore = 0.1f}, {.GapBefore = 0.1f}},
         {"start", "tap", "start", "double", "start", "tap", "start", "double"}},
        {"a long press breaks the pair",
         {{}, {.GapBefore = 0.05f, .Hold = 0.5f}, {.GapBefore = 0.1f}},
         {"start", "tap", "start", "start", "tap"}},
    };
    for (const TapCase& c : cases) {
        // A new world for each case keeps a tap at the end of one from pairing with the first tap
        // of the next.
        World world;
        Scene& scene = world.GetScene();
        Recorder recorder(scene.GetGestures());
        Play(scene, c.Presses);
        EXPECT_EQ(recorder.Heard, c.Heard) << c.Name;
    }
}

TEST(GestureService, ASecondFingerMakesAPinchNotATap) {
    World world;
    Scene& scene = world.GetScene();
    Recorder recorder(scene.GetGestures());
    Input& input = scene.GetInput();
    input.PointerDown({300, 500});
    // The press lasts one frame and does not move, so it would pass as a tap on time and distance;
    // only the second touch rules that out.
    input.SetExtraTouches({{1, {400, 500}, true}});
    scene.Step(kFrame);
    input.SetExtraTouches({});
    input.PointerUp();
    scene.Step(kFrame);
    EXPECT_EQ(recorder.Heard, std::vector<std::string>{"start"});
}

TEST(GestureService, ALiftAndANewPressBetweenTwoFramesEndTheTapWhereTheFingerLifted) {
    World world;
    Scene& scene = world.GetScene();
    std::vector<Gesture> heard;
    for (const GestureKind kind : {GestureKind::TouchStart, GestureKind::SimpleTap})
        scene.GetGestures().Add(kind, [&](const Gesture& gesture) { heard.push_back(gesture); });
    Input& input = scene.GetInput();
    input.PointerDown({50, 50});
    scene.Step(kFrame);
    input.PointerUp({50, 50});
    // Lift and new press reach the same step, which must report the tap at the old spot before the
    // start at the new one. Taking just the latest pointer position would put the tap at 350, 350.
    input.PointerDown({350, 350});
    scene.Step(kFrame);
    // Stops the test before the indexing below if a gesture is missing.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].Kind, GestureKind::SimpleTap);
    EXPECT_EQ(heard[1].Position, glm::vec2(50, 50));
    EXPECT_EQ(heard[2].Kind, GestureKind::TouchStart);
    EXPECT_EQ(heard[2].Position, glm::vec2(350, 350));
}

TEST(GestureService, TapsAreTimedInRealTime) {
    World world;
    Scene& scene = world.GetScene();
    Recorder recorder(scene.GetGestures());
    scene.Clock().Paused = true;
    // Twenty frames pass while the game clock is paused; timed by that clock the hold would look
    // instant and count as a tap.
    Play(scene, {{.Hold = 1.0f}});
    EXPECT_EQ(recorder.Heard, std::vector<std::string>{"start"}) << "a long press while paused";
    scene.Clock().Paused = false;
    scene.Clock().TimeScale = 10.0f;
    // At ten times the speed these 0.1 s are a full second of game time, too long for a tap, yet
    // one is expected. The log still holds the "start" of the paused press.
    Play(scene, {{.Hold = 0.1f}});
    EXPECT_EQ(recorder.Heard, (std::vector<std::string>{"start", "start", "tap"}));
}

TEST(GestureService, ReportsWhereTheTapHappenedAndDropsListenersOfDestroyedOwners) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("Listener");
    Component& owner = object.AddComponent<Component>();
    std::vector<Gesture> taps;
    scene.GetGestures().Add(GestureKind::SimpleTap, owner,
                            [&](const Gesture& gesture) { taps.push_back(gesture); });
    // Removed before any input arrives, so its FAIL shows up only if removal does not work.
    const GestureService::ListenerId other =
        scene.GetGestures().Add(GestureKind::SimpleTap, [&](const Gesture&) { FAIL(); });
    scene.GetGestures().Remove(other);

    Play(scene, {{.Hold = 0.1f, .At = {10, 20}}});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].Kind, GestureKind::SimpleTap);
    EXPECT_EQ(taps[0].Position, glm::vec2(10, 20));
    // Two frames of 0.05 s, compared with a tolerance because the time is a float.
    EXPECT_NEAR(taps[0].Duration, 0.1f, 1e-5f);

    scene.Destroy(object);
    scene.Step(kFrame);
    Play(scene, {{}});
    EXPECT_EQ(taps.size(), 1u);
    // Zero shows that the destroyed owner's listener has left the service, not merely fallen
    // silent, and that the one removed by id is gone too.
    EXPECT_EQ(scene.GetGestures().ListenerCount(), 0u);
}

TEST(GestureService, APressOnAWidgetReachesNoWorldListener) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<InterfaceCanvas>();
    GameObject& object = scene.CreateObject("Buy", &canvas);
    InterfaceRect& rect = object.AddComponent<InterfaceRect>();
    // With anchors and pivot at zero the button spans 100 to 300 across and 100 to 200 down, so
    // 150, 150 hits it and 400, 600 misses.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetPosition({100, 100});
    rect.SetSizeDelta({200, 100});
    rect.CatchesPointer = true;
    int presses = 0;
    object.AddComponent<ButtonWidget>().AddPressHandler([&] { ++presses; });
    Recorder recorder(scene.GetGestures());

    // The gap is short enough for a double tap in the world, yet the button counts two separate
    // presses and the recorder hears nothing.
    Play(scene, {{.At = {150, 150}}, {.GapBefore = 0.1f, .At = {150, 150}}});
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(recorder.Heard.empty());

    // A press that went down on the button stays the interface's when it lifts over the world.
    scene.GetInput().PointerDown({150, 150});
    scene.Step(kFrame);
    scene.GetInput().PointerUp({400, 600});
    scene.Step(kFrame);
    EXPECT_TRUE(recorder.Heard.empty());

    // Proves that the recorder was listening all along, so the silence above came from the button.
    Play(scene, {{.At = {400, 600}}});
    EXPECT_EQ(recorder.Heard, (std::vector<std::string>{"start", "tap"}));
}
