/*
 * Checks the tweens that move, turn and scale objects over time. A test starts a tween through the
 * scene's Tweens, steps the scene to advance it and reads the object back; completion callbacks
 * count or record what finished. Step lengths are chosen to land halfway, on the end or beyond it,
 * because the values in between depend on the ease while the end must be the exact target. Later
 * tests cover finishing, killing, destroyed objects and the order of completions within a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/time/Tweens.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

class TweensTest : public ::testing::Test {
protected:
    World world;
    // References into world, so world has to be declared, and therefore built, before them.
    Scene& scene = world.GetScene();
    Tweens& tweens = scene.GetTweens();
    GameObject& object = scene.CreateObject("Tweened");

    // The small margin keeps rounding in the running sum from adding a step: 0.9 s in steps of 0.3
    // is three steps, even if the sum comes out just under 0.9.
    void StepFor(float seconds, float dt) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            scene.Step(dt);
    }
    // Angle in degrees between two orientations.
    static float AngleBetween(glm::quat a, glm::quat b) {
        // The dot product of two unit quaternions is the cosine of half the angle, hence the
        // doubling. The absolute value treats q and -q as the same orientation, and the cap at 1
        // keeps rounding from taking acos out of its domain.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST(Ease, CurvesAtTheirKeyPoints) {
    struct Case {
        Ease Curve;
        float Half;
    };
    // Expected values at half time: out-quad gives 1 - 0.5 * 0.5 = 0.75 and in-quart gives 0.5 to
    // the fourth power, 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutBack, 1.0877f}, // past the end on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Curve));
        EXPECT_EQ(ApplyEase(c.Curve, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ApplyEase(c.Curve, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(c.Curve, 0.5f), c.Half, 1e-4f);
    }
}

TEST_F(TweensTest, EveryKindEndsExactlyOnItsTarget) {
    // Moved and scaled so that local and world values differ: world (10, 5, 2) is local (3.5, 2,
    // 2) under this parent.
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({3.0f, 1.0f, -2.0f});
    parent.SetLocalScale(glm::vec3(2.0f));
    // Start and Check are plain function pointers, so the lambdas in the table cannot capture; all
    // they need comes in as arguments.
    struct Case {
        std::string Name;
        TweenHandle (*Start)(Tweens&, GameObject&);
        void (*Check)(const GameObject&);
    };
    const Case cases[] = {
        {"local position",
         [](Tweens& t, GameObject& o) {
             return t.MoveLocal(o, {1.5f, -2.25f, 7.0f}, 1.0f);
         },
         [](const GameObject& o) { EXPECT_EQ(o.LocalPosition(), glm::vec3(1.5f, -2.25f, 7.0f)); }},
        {"local y only",
         [](Tweens& t, GameObject& o) {
             // Gives x and z values of their own, to show that a tween of y leaves them as they
             // were.
             o.SetLocalPosition({4.0f, 0.0f, 5.0f});
             return t.MoveLocalY(o, -3.3f, 1.0f).SetEase(Ease::OutBack);
         },
         [](const GameObject& o) { EXPECT_EQ(o.LocalPosition(), glm::vec3(4.0f, -3.3f, 5.0f)); }},
        {"world position under a moved, scaled parent",
         [](Tweens& t, GameObject& o) {
             return t.Move(o, {10.0f, 5.0f, 2.0f}, 1.0f);
         },
         [](const GameObject& o) {
             // The world position is worked out through the parent, which can round, so this case
             // allows a small error where the local ones compare exactly.
             const glm::vec3 p = o.Position();
             EXPECT_NEAR(p.x, 10.0f, 1e-5f);
             EXPECT_NEAR(p.y, 5.0f, 1e-5f);
             EXPECT_NEAR(p.z, 2.0f, 1e-5f);
         }},
        {"vector scale",
         [](Tweens& t, GameObject& o) {
             return t.Scale(o, {0.4f, 0.5f, 0.6f}, 1.0f).SetEase(Ease::InQuart);
         },
         [](const GameObject& o) { EXPECT_EQ(o.LocalScale(), glm::vec3(0.4f, 0.5f, 0.6f)); }},
        {"uniform scale with overshoot",
         [](Tweens& t, GameObject& o) {
             o.SetLocalScale(glm::vec3(0.1f));
             return t.Scale(o, 1.0f, 1.0f).SetEase(Ease::OutBack);
         },
         [](const GameObject& o) { EXPECT_EQ(o.LocalScale(), glm::vec3(1.0f)); }},
        {"local rotation",
         [](Tweens& t, GameObject& o) {
             return t.RotateLocal(o, {0.0f, 90.0f, 30.0f}, 1.0f).SetEase(Ease::Linear);
         },
         [](const GameObject& o) {
             EXPECT_EQ(o.LocalRotation(), GameObject::QuatFromEuler({0.0f, 90.0f, 30.0f}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh object for each case, so no case starts from the pose another left behind.
        GameObject& target = scene.CreateObject(c.Name, &parent);
        int completions = 0;
        c.Start(tweens, target).OnComplete([&completions] { ++completions; });
        // Three steps reach 0.9 s of the 1 s duration, so nothing may have completed yet.
        StepFor(0.9f, 0.3f);
        EXPECT_EQ(completions, 0);
        scene.Step(0.3f); // overshoots the duration: the end is set, not extrapolated
        c.Check(target);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweens.IsTweening(target));
    }
}

TEST_F(TweensTest, EasesShapeTheWayThere) {
    const struct {
        Ease Curve;
        float AtHalf;
    } cases[] = {{Ease::OutQuad, 7.5f},
                 {Ease::Linear, 5.0f},
                 {Ease::InQuart, 0.625f},
                 {Ease::OutBack, 10.877f}};
    // The object is reused, so each case first returns it to zero. Two steps of 0.5 add up to
    // exactly 1, which ends the tween on the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Curve));
        object.SetLocalPosition(glm::vec3(0.0f));
        TweenHandle handle = tweens.MoveLocalX(object, 10.0f, 1.0f);
        if (c.Curve != Ease::OutQuad) // out-quad is the default
            handle.SetEase(c.Curve);
        scene.Step(0.5f);
        // Ten times the curve's value at half time; out-back is already past the target here, at
        // 10.877.
        EXPECT_NEAR(object.LocalPosition().x, c.AtHalf, 1e-3f);
        scene.Step(0.5f);
        EXPECT_EQ(object.LocalPosition().x, 10.0f);
    }
}

TEST_F(TweensTest, RotationFullTurnVersusShortestWay) {
    // Full turn: 360 about x passes through 180 and comes back to where it started.
    tweens.Rotate(object, {360.0f, 0.0f, 0.0f}, 1.0f, RotateMode::FullTurn).SetEase(Ease::Linear);
    scene.Step(0.5f);
    EXPECT_NEAR(AngleBetween(object.Rotation(), glm::quat(1, 0, 0, 0)), 180.0f, 0.01f);
    scene.Step(0.5f);
    // Quaternions compare by component, so the end has to be the identity with w = 1; its negative
    // is the same orientation but would fail.
    EXPECT_EQ(object.Rotation(), glm::quat(1, 0, 0, 0));

    // Shortest: from 350 about z to 0 turns 10 degrees, not 350.
    object.SetEulerAngles({0.0f, 0.0f, 350.0f});
    tweens.Rotate(object, glm::vec3(0.0f), 1.0f).SetEase(Ease::Linear);
    scene.Step(0.5f);
    // 355 is halfway from 350 to 360. Going the long way would pass through 175 instead.
    EXPECT_NEAR(AngleBetween(object.Rotation(), GameObject::QuatFromEuler({0, 0, 355.0f})), 0.0f,
                0.01f);
    scene.Step(0.5f);
    EXPECT_EQ(object.Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TweensTest, PunchSwingsOutAndEndsOnTheStartScale) {
    struct Case {
        glm::vec3 Offset;
        float Duration;
        int Vibrations;
        float Elasticity;
    };
    const Case cases[] = {
        {glm::vec3(0.2f), 0.2f, 1, 0.0f},   // a single out and back
        {glm::vec3(-0.2f), 0.15f, 1, 0.0f}, // a squeeze
        {glm::vec3(0.2f), 0.3f, 60, 0.0f},  // springy, sampled at 60 frames a second
        {glm::vec3(0.5f), 1.0f, 10, 1.0f},  // swings back past the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Vibrations);
        object.SetLocalScale(glm::vec3(1.0f));
        int completions = 0;
        // Each case restarts from scale 1 and runs until its completion arrives, so the loop below
        // depends on the callback being called.
        tweens.PunchScale(object, c.Offset, c.Duration, c.Vibrations, c.Elasticity)
            .OnComplete([&completions] { ++completions; });
        float furthest = 0.0f, backwards = 0.0f; // along the offset, past the start
        while (completions == 0) {
            scene.Step(1.0f / 60.0f);
            // Dividing by the offset makes 1 the full swing for either sign: a squeeze to 0.8
            // gives -0.2 / -0.2 = 1.
            const float along = (object.LocalScale().x - 1.0f) / c.Offset.x;
            furthest = std::max(furthest, along);
            backwards = std::max(backwards, -along);
        }
        EXPECT_EQ(object.LocalScale(), glm::vec3(1.0f));
        // Frames may miss the peak itself, so 85 percent of the offset is enough; going beyond the
        // whole offset is not allowed.
        EXPECT_GT(furthest, 0.85f);
        EXPECT_LE(furthest, 1.0f + 1e-5f);
        // With elasticity 0 the scale stays on the offset's side of the start; with 1 it must
        // swing at least 30 percent of the offset to the other side.
        if (c.Elasticity == 0.0f)
            EXPECT_LE(backwards, 1e-5f);
        else
            EXPECT_GT(backwards, 0.3f);
    }
}

TEST_F(TweensTest, FinishAllRunsCompletionsKillAllDoesNot) {
    GameObject& other = scene.CreateObject("Other");
    std::vector<std::string> journal;
    tweens.MoveLocal(object, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] {
        journal.push_back("move");
    });
    tweens.Scale(object, 3.0f, 1.0f).OnComplete([&] { journal.push_back("scale"); });
    tweens.Scale(other, 2.0f, 1.0f).OnComplete([&] { journal.push_back("other"); });

    tweens.FinishAll(object); // before the first advance: still ends on target
    // Completions run in the order the tweens were started, and the tween of the other object is
    // left alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"move", "scale"}));
    EXPECT_EQ(object.LocalPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(object.LocalScale(), glm::vec3(3.0f));
    EXPECT_TRUE(tweens.IsTweening(other));

    scene.Step(0.5f);
    const glm::vec3 halfway = other.LocalScale();
    // Killing leaves the scale where the last frame put it. The two seconds that follow would have
    // been enough to finish the tween and run its completion.
    tweens.KillAll(other);
    StepFor(2.0f, 0.5f);
    EXPECT_EQ(other.LocalScale(), halfway);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweensTest, TweenOfADestroyedObjectIsDroppedSilently) {
    GameObject& doomed = scene.CreateObject("Doomed");
    GameObject& child = scene.CreateObject("Child", &doomed);
    bool completed = false;
    // The tween is on the child while the parent is destroyed, so this also covers objects that go
    // with their parent. The handle outlives both and can still be asked.
    const TweenHandle handle =
        tweens.MoveLocal(child, glm::vec3(1.0f), 1.0f).OnComplete([&] { completed = true; });
    scene.Step(0.25f);
    scene.Destroy(doomed);
    scene.Step(0.25f);
    StepFor(2.0f, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweensTest, CompletionsRunAfterTheWholeFrameAndMayChainOrDestroy) {
    GameObject& second = scene.CreateObject("Second");
    GameObject& victim = scene.CreateObject("Victim");
    // Tests false once the object is gone, which a plain reference could not tell.
    const Ref<GameObject> victimRef = victim;
    tweens.MoveLocal(victim, glm::vec3(9.0f), 5.0f);
    // A value the tween from 0 to 4 does not pass through, so a completion that did not run would
    // show.
    float secondSeenByCompletion = -1.0f;
    int chained = 0;
    // Duration 0 ends on the next advance.
    tweens.MoveLocalX(object, 1.0f, 0.0f).OnComplete([&] {
        secondSeenByCompletion = second.LocalPosition().x;
        // Destroys an object whose own five-second tween is still running, from inside a
        // completion. That tween must drop out of the count below.
        scene.Destroy(victim);
        tweens.MoveLocalX(object, 2.0f, 0.0f).OnComplete([&] { ++chained; });
    });
    tweens.MoveLocalX(second, 4.0f, 1.0f).SetEase(Ease::Linear);
    // A quarter of the way to 4 puts Second at 1, the value the completion has to see.
    scene.Step(0.25f);
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
    EXPECT_EQ(secondSeenByCompletion, 1.0f); // the later tween had already moved this frame
    EXPECT_EQ(chained, 0);                   // a tween made by a completion waits for the next
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(tweens.RunningCount(), 2u); // the chained one and the slow one of Second
    scene.Step(0.25f);
    EXPECT_EQ(object.LocalPosition().x, 2.0f);
    EXPECT_EQ(chained, 1);
}

TEST_F(TweensTest, TweensFollowGameTime) {
    tweens.MoveLocalX(object, 10.0f, 1.0f).SetEase(Ease::Linear);
    scene.Clock().TimeScale = 0.5f;
    scene.Step(0.5f);
    // Half a second at half speed is 0.25 s of game time, a quarter of the way to 10. While
    // paused, the next step adds nothing.
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 2.5f);
    scene.Clock().Paused = true;
    scene.Step(0.5f);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 2.5f);
}

} // namespace
