#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// Shared by a running routine and every handle to it.
struct RoutineState {
    bool Pending = true;
    Ref<Component> Owner;
};

// Refers to one timed routine; copies refer to the same routine. An empty handle refers to
// none: it is never pending and cancelling it does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // True until the routine has run (for a coroutine: finished), been cancelled, or lost its
    // owner.
    bool IsPending() const;
    // Stops the routine; it never runs (a coroutine never resumes). Safe at any time, also from
    // inside the routine itself.
    void Cancel();

private:
    friend class Routines;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    std::shared_ptr<RoutineState> state_;
};

} // namespace engine
