/*
 * Schedules plain actions and coroutines against the game and real clocks. Both kinds become
 * entries in one pending list, sharing a state with their handles through which they are
 * cancelled. Once per frame, Advance moves the due entries into a separate batch, sorts them and
 * runs those still live. A coroutine that stops at another wait is queued again with the same
 * state, so its handle stays valid across waits.
 */
#include "platform/time/Routines.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/GameClock.h"

namespace engine {

namespace {
// Frame times summed in floating point may land a hair short of a deadline they meet exactly.
constexpr double kTolerance = 1e-6;

// NaN fails the comparison, so it becomes 0 too.
double ClampWait(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}
} // namespace

Routines::Routines() = default;
Routines::~Routines() = default;

RoutineHandle Routines::After(Component& owner, float seconds, Action action) {
    return Schedule(owner, {WaitKind::GameTime, ClampWait(seconds)}, std::move(action));
}

// Reuses the handle's state to save an allocation. A queued entry also holds the state, so a count
// of 1 proves no cancelled entry is left that setting Pending would revive; otherwise a new state
// is made.
void Routines::Restart(RoutineHandle& handle, Component& owner, float seconds, Action action) {
    handle.Cancel();
    std::shared_ptr<RoutineState>& state = handle.state_;
    // Held by this handle alone: its routine has run or been dropped, and no copy looks on.
    if (state && state.use_count() == 1 && state->Owner.Get() == &owner && owner.InScene()) {
        state->Pending = true;
        Enqueue(owner.GetScene().Clock(), {WaitKind::GameTime, ClampWait(seconds)}, state,
                std::move(action), {});
        return;
    }
    handle = After(owner, seconds, std::move(action));
}

RoutineHandle Routines::NextFrame(Component& owner, Action action) {
    return Schedule(owner, {WaitKind::Frame, 0.0}, std::move(action));
}

RoutineHandle Routines::AfterRealtime(Component& owner, int milliseconds, Action action) {
    return Schedule(owner, {WaitKind::RealTime, ClampWait(milliseconds / 1000.0)},
                    std::move(action));
}

RoutineHandle Routines::Schedule(Component& owner, WaitRequest wait, Action action) {
    // The clock comes from the owner's scene, so without a scene no deadline can be computed.
    if (!owner.InScene()) {
        Log::Error("timed routine not started: its owner is not in a scene");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->Owner = &owner;
    Enqueue(owner.GetScene().Clock(), wait, state, std::move(action), {});
    return RoutineHandle(std::move(state));
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    if (!routine)
        return {};
    if (!owner.InScene()) {
        Log::Error("routine not started: its owner is not in a scene");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->Owner = &owner;
    // The body runs here up to its first wait, so a coroutine that never waits returns a handle
    // that is already not pending.
    Continue(owner.GetScene().Clock(), state, std::move(routine));
    return RoutineHandle(std::move(state));
}

void Routines::Enqueue(const GameClock& clock, WaitRequest wait,
                       std::shared_ptr<RoutineState> state, Action action, Routine coroutine) {
    Entry entry;
    entry.Wait = wait;
    // Deadlines are absolute on the wait's own clock: 0.5 s asked at game time 12.0 is due at
    // 12.5. A frame wait gets the current game time, which only matters for sorting.
    entry.Deadline = wait.Kind == WaitKind::RealTime ? clock.RealTime() + wait.Seconds
                                                     : clock.Time() + wait.Seconds;
    entry.StartFrame = clock.FrameCount();
    entry.Order = nextOrder_++;
    entry.State = std::move(state);
    entry.Body = std::move(action);
    entry.Coroutine = std::move(coroutine);
    pending_.push_back(std::move(entry));
}

// Runs a coroutine up to its next wait and queues that wait.
void Routines::Continue(const GameClock& clock, std::shared_ptr<RoutineState> state,
                        Routine coroutine) {
    bool finished = true;
    try {
        finished = coroutine.Resume();
    } catch (...) {
        // The coroutine has ended by throwing, so its handles must stop reporting it as pending
        // before the exception goes on.
        state->Pending = false;
        throw;
    }
    if (finished) {
        state->Pending = false;
        return;
    }
    if (!state->Pending || !state->Owner)
        return; // cancelled from inside its own body: the frame dies here
    const WaitRequest wait = coroutine.Wait();
    Enqueue(clock, wait, std::move(state), {}, std::move(coroutine));
}

std::size_t Routines::PendingCount() const {
    // Cancelled entries stay in the list until the next Advance, so they are filtered out here.
    return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), Live));
}

bool Routines::Live(const Entry& entry) {
    return entry.State->Pending && entry.State->Owner;
}

bool Routines::IsDue(const Entry& entry, const GameClock& clock) {
    // An entry queued in frame 10 can run in frame 11 at the earliest, even with a zero wait; a
    // routine that keeps rescheduling itself therefore cannot hold up one frame forever.
    if (entry.StartFrame >= clock.FrameCount())
        return false;
    switch (entry.Wait.Kind) {
    case WaitKind::GameTime:
        return clock.Time() + kTolerance >= entry.Deadline;
    case WaitKind::RealTime:
        return clock.RealTime() + kTolerance >= entry.Deadline;
    case WaitKind::Frame:
        return true;
    }
    return true;
}

double Routines::Overdue(const Entry& entry, const GameClock& clock) {
    // Game and real deadlines can't be compared directly, so entries are ranked by lateness on
    // their own clock: 0.2 s late in game time runs before 0.1 s late in real time.
    const double now = entry.Wait.Kind == WaitKind::RealTime ? clock.RealTime() : clock.Time();
    return now - entry.Deadline;
}

void Routines::Advance(const GameClock& clock) {
    due_.clear();
    // Waiting entries slide down over the gaps, keeping their order. For due, waiting, cancelled,
    // waiting, kept ends at 2 and the last two slots are erased. Due entries leave the list before
    // any body runs, because bodies may queue new entries and reallocate it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Entry& entry = pending_[i];
        if (!Live(entry))
            continue; // dropped when the tail is erased below
        if (IsDue(entry, clock))
            due_.push_back(std::move(entry));
        else if (kept != i)
            pending_[kept++] = std::move(entry);
        else
            ++kept;
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());

    std::sort(due_.begin(), due_.end(), [&clock](const Entry& a, const Entry& b) {
        const double overdueA = Overdue(a, clock);
        const double overdueB = Overdue(b, clock);
        if (overdueA != overdueB)
            return overdueA > overdueB;
        // Equal lateness falls back to queueing order, which std::sort alone would not preserve.
        return a.Order < b.Order;
    });

    // An earlier routine of this batch may cancel a later one or destroy its owner's scene
    // object (which only takes effect at the end of the step).
    for (Entry& entry : due_)
        if (Live(entry))
            Run(clock, entry);
    due_.clear();
}

void Routines::Run(const GameClock& clock, Entry& entry) {
    if (entry.Coroutine) {
        Continue(clock, std::move(entry.State), std::move(entry.Coroutine));
        return;
    }
    // Cleared first, so the body already sees its own handle as no longer pending.
    entry.State->Pending = false;
    // Moved into a local so that the action is released when this call returns, not when the whole
    // batch is cleared.
    const Action body = std::move(entry.Body);
    if (body)
        body();
}

} // namespace engine
