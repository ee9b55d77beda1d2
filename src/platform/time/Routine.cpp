/*
 * Owns a coroutine frame and turns its awaits into wait requests. Resume runs the body until an
 * awaiter stores a request in the promise and suspends; Wait then tells the scheduler when to
 * resume.
 */
#include "platform/time/Routine.h"

#include <utility>

namespace engine {

namespace {
double NonNegative(double seconds) {
    return seconds > 0.0 ? seconds : 0.0; // also turns NaN into no wait
}
} // namespace

// The source is left empty, so the frame is destroyed only once.
Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::Resume() {
    handle_.resume();
    // A throwing body still ends at its final suspend point; the stored exception is moved out and
    // surfaces in the caller.
    if (handle_.promise().error_)
        std::rethrow_exception(std::exchange(handle_.promise().error_, {}));
    return handle_.done();
}

WaitRequest Routine::Wait() const {
    return handle_.promise().wait_;
}

Routine::promise_type::Awaiter
Routine::promise_type::await_transform(WaitSeconds wait) const noexcept {
    return {{WaitKind::GameTime, NonNegative(wait.Seconds)}};
}

Routine::promise_type::Awaiter
Routine::promise_type::await_transform(WaitRealtime wait) const noexcept {
    return {{WaitKind::RealTime, NonNegative(wait.Milliseconds / 1000.0)}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitFrame) const noexcept {
    return {{WaitKind::Frame, 0.0}};
}

} // namespace engine
