// A world nobody draws (the pacing tool's) leaves out what only shows: the game in it must come
// out the same, payment for payment.
#include <gtest/gtest.h>

#include <string>

#include "core/DataContral.h"
#include "helpers/WorldPlay.h"

namespace {

struct Outcome {
    double Money = 0;
    int Merges = 0;
    bool operator==(const Outcome&) const = default;
};

// The first start's tutorial, then half a minute of tapping open ground (the boost, its
// sparkles on every house and eight times the payment tips) and half a minute of waiting.
Outcome Play(bool drawn) {
    WorldPlay world;
    if (!drawn)
        world.LeaveUndrawn();
    world.Play("wait 1.2\n");
    world.PlayFirstStartTutorial();
    const glm::vec2 ground = world.OnScreen(*world.Scene().Find("Map/Cube"));
    std::string taps;
    for (int i = 0; i < 120; ++i)
        taps += WorldPlay::Tap(ground);
    world.Play(taps + "wait 30\n");
    return {DataContral::Money.ToDouble(), DataContral::MergeNum};
}

} // namespace

TEST(UndrawnWorld, PaysWhatADrawnWorldPays) {
    const Outcome drawn = Play(true);
    const Outcome undrawn = Play(false);
    EXPECT_GT(drawn.Money, 0.0);
    EXPECT_EQ(undrawn.Money, drawn.Money);
    EXPECT_EQ(undrawn.Merges, drawn.Merges);
}
