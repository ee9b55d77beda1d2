#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Action.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineHandle.h"

namespace engine {

class Component;
class GameClock;

// Timed routines: actions that run after a wait in game time, one frame, or real time, and
// coroutines made of such waits.
//
// Every routine belongs to a component and is dropped without running once that component (or
// its object) has been destroyed, that is from the end of the step in which Destroy was called. A
// routine runs in the routine phase of a frame step later than the one in which it was started
// (never inside the call that starts it) and no earlier than its deadline. Routines due in the same
// step run in deadline order, ties in start order; game-time and real-time deadlines are compared
// by how long each is overdue.
class Routines {
public:
    Routines();
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs action once seconds of game time have passed.
    RoutineHandle After(Component& owner, float seconds, Action action);
    // Cancels what handle refers to and puts After(owner, seconds, action) in its place. The
    // handle's record is used again when nothing else shares it, so a component that keeps
    // restarting one timer (a pooled effect's return) allocates nothing.
    void Restart(RoutineHandle& handle, Component& owner, float seconds, Action action);
    // Runs action in the next frame step, paused or not.
    RoutineHandle NextFrame(Component& owner, Action action);
    // Runs action once milliseconds of real time have passed; time scale and pause do not matter.
    RoutineHandle AfterRealtime(Component& owner, int milliseconds, Action action);
    // Runs the coroutine's body now up to its first wait; each wait resumes it inside a later
    // frame step. The handle stays pending until the body has finished.
    RoutineHandle Start(Component& owner, Routine routine);

    // Routines still waiting: not run, cancelled, or left without their owner.
    std::size_t PendingCount() const;

    // Runs every routine that is due, in deadline order.
    void Advance(const GameClock& clock);

private:
    struct Entry {
        WaitRequest Wait;
        double Deadline = 0.0; // on the clock that Wait.Kind names
        long long StartFrame = 0;
        std::uint64_t Order = 0;
        std::shared_ptr<RoutineState> State;
        Action Body;
        Routine Coroutine;
    };

    RoutineHandle Schedule(Component& owner, WaitRequest wait, Action action);
    void Enqueue(const GameClock& clock, WaitRequest wait, std::shared_ptr<RoutineState> state,
                 Action action, Routine coroutine);
    void Continue(const GameClock& clock, std::shared_ptr<RoutineState> state, Routine coroutine);
    void Run(const GameClock& clock, Entry& entry);
    static bool Live(const Entry& entry);
    static bool IsDue(const Entry& entry, const GameClock& clock);
    static double Overdue(const Entry& entry, const GameClock& clock);

    std::vector<Entry> pending_;
    std::vector<Entry> due_; // scratch of Advance, kept for its capacity
    std::uint64_t nextOrder_ = 0;
};

} // namespace engine
