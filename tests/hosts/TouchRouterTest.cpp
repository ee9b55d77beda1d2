/*
 * Sends finger events to the router and looks at the pointer and touches that the Input then
 * shows. Each test hands over began, moved and ended events and takes a snapshot, which starts a
 * new input frame, so all events since the last snapshot belong to one frame. The first finger
 * down drives the pointer and further ones only add touches. Once that first finger lifts, nothing
 * counts until all fingers are up.
 */
#include <gtest/gtest.h>

#include "app/common/TouchRouter.h"
#include "platform/input/Input.h"

using engine::Input;

namespace {

// What one frame of the engine sees.
struct Frame {
    bool Held = false, Pressed = false, Released = false;
    glm::vec2 Pointer{0.0f};
    std::vector<glm::vec2> Touches;
};

// Begins a frame as well as reading it, so every call uses up the presses and releases gathered so
// far. The touches are copied out, leaving the result unchanged by later events.
Frame Snapshot(Input& input) {
    input.BeginFrame();
    Frame frame{input.PointerHeld(),
                input.PointerPressedThisFrame(),
                input.PointerReleasedThisFrame(),
                input.PointerPosition(),
                {}};
    for (const engine::Touch& touch : input.Touches())
        frame.Touches.push_back(touch.Position);
    return frame;
}

using Fingers = std::vector<TouchRouter::Finger>;

} // namespace

TEST(TouchRouter, OneFingerIsThePointerFromPressThroughDragToRelease) {
    Input input;
    TouchRouter router(input);
    router.Began({{7, {10, 20}}});
    Frame frame = Snapshot(input);
    EXPECT_TRUE(frame.Pressed && frame.Held);
    EXPECT_EQ(frame.Pointer, glm::vec2(10, 20));

    router.Moved({{7, {30, 40}}});
    frame = Snapshot(input);
    EXPECT_EQ(frame.Pointer, glm::vec2(30, 40));
    // The pointer's finger is listed among the touches too, not only fingers beyond it.
    EXPECT_EQ(frame.Touches.size(), 1u);

    // The finger lifts away from where it last moved, which shows that the release position comes
    // from the end event.
    router.Ended({{7, {35, 45}}});
    frame = Snapshot(input);
    EXPECT_TRUE(frame.Released);
    EXPECT_FALSE(frame.Held);
    EXPECT_EQ(input.PointerReleasePosition(), glm::vec2(35, 45));
    EXPECT_FALSE(router.PrimaryDown());
}

TEST(TouchRouter, ASecondFingerPinchesAndLiftingItLeavesThePointerHeld) {
    Input input;
    TouchRouter router(input);
    // The order within the event decides who is first: finger 1 becomes the pointer and touch 0,
    // finger 2 touch 1.
    router.Began({{1, {100, 100}}, {2, {200, 200}}}); // both in one event
    Frame frame = Snapshot(input);
    ASSERT_EQ(frame.Touches.size(), 2u);
    EXPECT_EQ(frame.Touches[1], glm::vec2(200, 200));

    router.Moved({{1, {90, 90}}, {2, {250, 250}}});
    frame = Snapshot(input);
    EXPECT_EQ(frame.Touches[0], glm::vec2(90, 90));
    EXPECT_EQ(frame.Touches[1], glm::vec2(250, 250));

    router.Ended({{2, {250, 250}}});
    frame = Snapshot(input);
    // Only the primary finger's lift releases the pointer, so a pinch that ends this way goes on
    // as a drag.
    EXPECT_TRUE(frame.Held);
    EXPECT_EQ(frame.Touches.size(), 1u);
}

TEST(TouchRouter, WhenThePrimaryFingerLiftsFirstTheLeftoverFingerIsIgnoredUntilAllAreUp) {
    Input input;
    TouchRouter router(input);
    router.Began({{1, {100, 100}}});
    router.Began({{2, {200, 200}}});
    router.Began({{2, {200, 200}}}); // a repeated start changes nothing
    // Ends the frame of the press, so that the release below falls in a frame of its own.
    Snapshot(input);

    router.Ended({{1, {100, 100}}});
    Frame frame = Snapshot(input);
    EXPECT_TRUE(frame.Released);
    // Finger 2 is still on the glass, but it is no longer shown; otherwise it could take over as a
    // pointer that was never pressed.
    EXPECT_TRUE(frame.Touches.empty());

    router.Moved({{2, {300, 300}}});
    router.Began({{3, {50, 50}}}); // a new finger while one is left joins nothing
    router.Ended({{9, {0, 0}}});   // an unknown finger is ignored
    frame = Snapshot(input);
    EXPECT_FALSE(frame.Held || frame.Pressed);
    EXPECT_TRUE(frame.Touches.empty());
    // Fingers 2 and 3. Ignored fingers are still counted, as the router must know when the last
    // one lifts, while the repeated start and the unknown finger 9 leave the count alone.
    EXPECT_EQ(router.FingersDown(), 2);

    // The lifts and the new press arrive in the same frame, and the router is ready again at once.
    router.Ended({{2, {300, 300}}, {3, {50, 50}}});
    router.Began({{4, {60, 70}}}); // with the glass clear, the next finger is the pointer again
    frame = Snapshot(input);
    EXPECT_TRUE(frame.Pressed);
    EXPECT_EQ(frame.Pointer, glm::vec2(60, 70));
}
