#pragma once

#include <coroutine>
#include <exception>

namespace engine {

// What a routine waits for before it runs or resumes.
enum class WaitKind { GameTime, RealTime, Frame };

struct WaitRequest {
    WaitKind Kind = WaitKind::Frame;
    double Seconds = 0.0;
};

// The waits a Routine coroutine can co_await. Each resumes inside a later frame step.
struct WaitSeconds { // game time: scaled, stops while paused
    float Seconds = 0.0f;
};
struct WaitRealtime { // real time, unaffected by time scale and pause
    int Milliseconds = 0;
};
struct WaitFrame {}; // the next frame step

// An asynchronous routine written as a C++ coroutine:
//
//     Routine Burst(int coins) {
//         for (int i = 0; i < coins; ++i) {
//             co_await WaitRealtime{20};
//             SpawnCoin(i);
//         }
//     }
//     GetScene().GetRoutines().Start(*this, Burst(15));
//
// The body does not run until Routines::Start, which runs it up to its first wait. It is owned
// by a component like every timed routine: cancelling it or destroying the owner destroys the
// suspended frame (its locals are destroyed, nothing after the wait runs). Write routines as
// member or free functions; a capturing lambda that returns a Routine dies before the body
// resumes and leaves its captures dangling.
class Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    // Runs the body up to its next wait. True when it has finished; rethrows what it threw.
    bool Resume();
    WaitRequest Wait() const;

    std::coroutine_handle<promise_type> handle_;
};

class Routine::promise_type {
public:
    struct Awaiter {
        WaitRequest Request;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> handle) const noexcept {
            handle.promise().wait_ = Request;
        }
        void await_resume() const noexcept {}
    };

    Routine get_return_object() {
        return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    // Only the engine's waits can be awaited: anything else would suspend without a way back.
    Awaiter await_transform(WaitSeconds wait) const noexcept;
    Awaiter await_transform(WaitRealtime wait) const noexcept;
    Awaiter await_transform(WaitFrame wait) const noexcept;

private:
    friend class Routine;
    WaitRequest wait_;
    std::exception_ptr error_;
};

} // namespace engine
