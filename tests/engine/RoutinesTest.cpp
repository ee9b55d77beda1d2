#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/time/Routines.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

class Holder : public Component {
public:
    Action OnUpdate;

protected:
    void Update(float) override {
        if (OnUpdate)
            OnUpdate();
    }
};

class RoutinesTest : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("Owner");
    Holder& owner = object.AddComponent<Holder>();
    Routines& routines = scene.GetRoutines();
    std::vector<std::string> journal;

    Action Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Steps until the journal has grown, returning how many steps that took (0: never).
    int StepsUntilNote(float dt, int limit = 1000) {
        const std::size_t before = journal.size();
        for (int step = 1; step <= limit; ++step) {
            scene.Step(dt);
            if (journal.size() > before)
                return step;
        }
        return 0;
    }
};

TEST_F(RoutinesTest, GameTimeWaitsRunToTheFrameInDeadlineOrder) {
    routines.After(owner, 1.0f, Note("1s"));
    routines.After(owner, 0.5f, Note("0.5s"));
    EXPECT_TRUE(journal.empty()); // never inside the call that starts it
    EXPECT_EQ(StepsUntilNote(0.25f), 2);
    EXPECT_EQ(StepsUntilNote(0.25f), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"0.5s", "1s"}));

    // At 60 frames a second, one second is exactly 60 frames.
    routines.After(owner, 1.0f, Note("sixty"));
    EXPECT_EQ(StepsUntilNote(1.0f / 60.0f), 60);

    // Both due in one long frame: still deadline order, ties in start order.
    routines.After(owner, 1.0f, Note("late"));
    routines.After(owner, 0.5f, Note("early"));
    routines.After(owner, 1.0f, Note("late too"));
    scene.Step(5.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"0.5s", "1s", "sixty", "early", "late", "late too"}));
}

TEST_F(RoutinesTest, ZeroWaitsAndNextFrameRunInALaterStep) {
    // Started during an update: not in that step's routine phase.
    owner.OnUpdate = [this] {
        owner.OnUpdate = nullptr;
        routines.After(owner, 0.0f, Note("zero"));
        routines.NextFrame(owner, Note("frame"));
    };
    scene.Step(0.1f);
    EXPECT_TRUE(journal.empty());
    scene.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero", "frame"}));

    // A routine started by a routine waits for its own deadline and a later step.
    routines.After(owner, 0.0f, [this] {
        journal.push_back("outer");
        routines.After(owner, 0.0f, Note("inner"));
    });
    scene.Step(0.1f);
    EXPECT_EQ(journal.back(), "outer");
    scene.Step(0.1f);
    EXPECT_EQ(journal.back(), "inner");

    // The next frame comes even while the game is paused; game time does not.
    scene.Clock().Paused = true;
    routines.After(owner, 0.1f, Note("game time"));
    routines.NextFrame(owner, Note("paused frame"));
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(journal.back(), "paused frame");
    scene.Clock().Paused = false;
    EXPECT_EQ(StepsUntilNote(0.1f), 1);
    EXPECT_EQ(journal.back(), "game time");
}

TEST_F(RoutinesTest, RealTimeWaitResumesInALaterStepWhateverTheTimeScale) {
    scene.Clock().TimeScale = 0.0f;
    routines.AfterRealtime(owner, 20, Note("20ms"));
    EXPECT_EQ(StepsUntilNote(0.016f), 2); // 16 ms is too soon, 32 ms is past

    scene.Clock().Paused = true;
    routines.AfterRealtime(owner, 0, Note("0ms"));
    EXPECT_EQ(StepsUntilNote(0.016f), 1);
}

TEST_F(RoutinesTest, CancelledRoutineNeverRuns) {
    RoutineHandle handle = routines.After(owner, 0.5f, Note("cancelled"));
    EXPECT_TRUE(handle.IsPending());
    handle.Cancel();
    EXPECT_FALSE(handle.IsPending());

    // Cancelled by a routine due in the same step, before it.
    RoutineHandle later = routines.After(owner, 0.2f, Note("later"));
    routines.After(owner, 0.1f, [&later] { later.Cancel(); });
    const RoutineHandle done = routines.NextFrame(owner, Note("ran"));
    scene.Step(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"ran"}));
    EXPECT_FALSE(done.IsPending());
    EXPECT_EQ(routines.PendingCount(), 0u);
    RoutineHandle().Cancel(); // an empty handle is harmless
}

// A restart is a cancel and a new start through the same handle, whatever state the old
// routine is in; a copy of the handle keeps referring to the old routine.
TEST_F(RoutinesTest, ARestartRunsOnlyTheNewRoutine) {
    RoutineHandle handle;
    routines.Restart(handle, owner, 0.5f, Note("first"));
    routines.Restart(handle, owner, 0.2f, Note("second")); // the first still waits
    EXPECT_EQ(StepsUntilNote(0.1f), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(handle.IsPending());

    routines.Restart(handle, owner, 0.1f, Note("after it ran"));
    const RoutineHandle copy = handle;
    routines.Restart(handle, owner, 0.3f, Note("with a copy"));
    EXPECT_FALSE(copy.IsPending());
    EXPECT_TRUE(handle.IsPending());
    EXPECT_EQ(StepsUntilNote(0.1f), 3);

    // From inside its own action, as a pooled effect switched on again by its own return.
    routines.Restart(handle, owner, 0.1f, [&] {
        journal.push_back("again");
        routines.Restart(handle, owner, 0.1f, Note("from inside"));
    });
    EXPECT_EQ(StepsUntilNote(0.1f), 1);
    EXPECT_EQ(StepsUntilNote(0.1f), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "with a copy", "again", "from inside"}));
    EXPECT_EQ(routines.PendingCount(), 0u);
}

TEST_F(RoutinesTest, RoutinesOfADestroyedOwnerAreDropped) {
    GameObject& other = scene.CreateObject("Other");
    Holder& doomed = other.AddComponent<Holder>();
    Holder& removed = object.AddComponent<Holder>();
    const RoutineHandle byObject = routines.After(doomed, 0.5f, Note("object gone"));
    const RoutineHandle byComponent = routines.After(removed, 0.5f, Note("component gone"));
    const RoutineHandle survivor = routines.After(owner, 0.5f, Note("survivor"));
    scene.Destroy(other);
    scene.Destroy(removed);
    scene.Step(0.1f);
    EXPECT_FALSE(byObject.IsPending());
    EXPECT_FALSE(byComponent.IsPending());
    EXPECT_TRUE(survivor.IsPending());
    scene.Step(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"survivor"}));
    EXPECT_EQ(routines.PendingCount(), 0u);
}

// --- coroutines

// Counts live instances, so a frame destroyed mid-wait shows up.
struct Tracker {
    explicit Tracker(int& live) : Live(live) { ++Live; }
    ~Tracker() { --Live; }
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;
    int& Live;
};

Routine EveryWait(std::vector<std::string>& journal, int& live) {
    const Tracker tracker(live);
    journal.push_back("begin");
    co_await WaitSeconds{0.5f};
    journal.push_back("game");
    co_await WaitFrame{};
    journal.push_back("frame");
    co_await WaitRealtime{100};
    journal.push_back("real");
}

TEST_F(RoutinesTest, CoroutineResumesInsideLaterStepsAfterEachWait) {
    int live = 0;
    const RoutineHandle handle = routines.Start(owner, EveryWait(journal, live));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"})); // up to the first wait, at once
    EXPECT_EQ(StepsUntilNote(0.25f), 2);
    EXPECT_EQ(journal.back(), "game");
    EXPECT_EQ(StepsUntilNote(0.25f), 1);
    EXPECT_EQ(journal.back(), "frame");
    scene.Clock().Paused = true; // the real-time wait goes on regardless
    EXPECT_EQ(StepsUntilNote(0.05f), 2);
    EXPECT_EQ(journal.back(), "real");
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(live, 0);
}

TEST_F(RoutinesTest, CoroutineStopsWhenCancelledOrItsOwnerIsDestroyed) {
    int live = 0;
    GameObject& other = scene.CreateObject("Other");
    Holder& doomed = other.AddComponent<Holder>();
    RoutineHandle cancelled = routines.Start(owner, EveryWait(journal, live));
    const RoutineHandle orphaned = routines.Start(doomed, EveryWait(journal, live));
    EXPECT_EQ(live, 2);
    cancelled.Cancel();
    scene.Destroy(other);
    scene.Step(0.1f);
    scene.Step(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "begin"}));
    EXPECT_FALSE(orphaned.IsPending());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(routines.PendingCount(), 0u);
}

Routine CancelsItself(RoutineHandle& self, std::vector<std::string>& journal) {
    co_await WaitFrame{};
    self.Cancel();
    journal.push_back("cancelled");
    co_await WaitFrame{};
    journal.push_back("never");
}

TEST_F(RoutinesTest, CoroutineMayCancelItselfAndSceneTeardownFreesSuspendedOnes) {
    RoutineHandle self;
    self = routines.Start(owner, CancelsItself(self, journal));
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"cancelled"}));

    int live = 0;
    {
        World otherWorld;
        Scene& other = otherWorld.GetScene();
        Holder& holder = other.CreateObject("H").AddComponent<Holder>();
        other.GetRoutines().Start(holder, EveryWait(journal, live));
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

} // namespace
