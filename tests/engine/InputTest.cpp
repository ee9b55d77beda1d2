/*
 * Drives an input object with pointer, key, scroll and touch events and checks what each frame
 * snapshot reports. Events gather until BeginFrame makes them readable, so an expectation holds
 * for the latest snapshot. The pointer cases run from a table with two snapshots each; a second
 * test mixes the other kinds of event in one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/Input.h"

using namespace engine;

namespace {

struct Seen {
    bool Held, Pressed, Released;
    int Touches;
    bool operator==(const Seen&) const = default;
};

// The frame is begun before the state is read, so each call takes in the events sent since the
// call before.
Seen Snapshot(Input& input) {
    input.BeginFrame();
    return {input.PointerHeld(), input.PointerPressedThisFrame(), input.PointerReleasedThisFrame(),
            input.TouchCount()};
}

} // namespace

TEST(Input, FramesSeeEveryPointerChangeSinceTheLastSnapshot) {
    struct Case {
        const char* Name;
        std::function<void(Input&)> BeforeFirst, BeforeSecond;
        Seen First, Second;
    };
    const Case cases[] = {
        {"press held over two frames",
         [](Input& in) {
             in.PointerDown({1, 2});
         },
         [](Input&) {},
         {true, true, false, 1},
         {true, false, false, 1}},
        {"press and release between two frames",
         [](Input& in) {
             // Both changes fall in one frame: the pointer is no longer held, yet the press, the
             // release and one touch are still reported, so a quick tap is not lost.
             in.PointerDown({1, 2});
             in.PointerUp();
         },
         [](Input&) {},
         {false, true, true, 1},
         {false, false, false, 0}},
        {"release of a held pointer, then a new press",
         [](Input& in) {
             in.PointerDown({1, 2});
         },
         [](Input& in) {
             in.PointerUp({1, 2});
             in.PointerDown({5, 5});
         },
         {true, true, false, 1},
         {true, true, true, 1}},
        {"release without a press is no release",
         [](Input& in) {
             in.PointerUp({3, 3});
         },
         [](Input&) {},
         {false, false, false, 0},
         {false, false, false, 0}},
    };
    for (const Case& c : cases) {
        Input input;
        c.BeforeFirst(input);
        EXPECT_EQ(Snapshot(input), c.First) << c.Name;
        c.BeforeSecond(input);
        EXPECT_EQ(Snapshot(input), c.Second) << c.Name;
    }
}

TEST(Input, PositionKeysScrollAndFurtherTouchesBelongToOneFrame) {
    Input input;
    input.PointerDown({10, 20});
    input.PointerMove({30, 40});
    input.KeyDown(Key::Escape);
    input.Scroll(1.5f);
    input.Scroll(-0.5f);
    input.SetExtraTouches({{1, {100, 100}, true}});
    EXPECT_FALSE(input.KeyDownThisFrame(Key::Escape)) << "nothing is seen before the snapshot";

    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(30, 40));
    EXPECT_TRUE(input.KeyDownThisFrame(Key::Escape));
    EXPECT_FALSE(input.KeyDownThisFrame(Key::Space));
    // Scrolls within a frame add up, 1.5 - 0.5, while pointer moves keep the last position.
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 1.0f);
    ASSERT_EQ(input.TouchCount(), 2);
    // The pointer takes touch 0, so the extra touch follows it with Id 1.
    EXPECT_EQ(input.Touches()[0].Id, 0);
    EXPECT_EQ(input.Touches()[0].Position, glm::vec2(30, 40));
    EXPECT_EQ(input.Touches()[1].Id, 1);

    // Clearing the extra touches leaves the pointer's own, which is still held because no
    // PointerUp was sent.
    input.SetExtraTouches({});
    input.BeginFrame();
    EXPECT_FALSE(input.KeyDownThisFrame(Key::Escape));
    EXPECT_EQ(input.ScrollDelta(), 0.0f);
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.PointerHeld());
}
