#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Gesture.h"
#include "platform/scene/Ref.h"

namespace engine {

class Component;
class GameClock;
class Input;

// Turns the primary pointer into touch-starts, simple taps and double taps on the world.
//
// A touch-start is reported in the frame the pointer goes down; a tap in the frame it lifts,
// when it was held at most TapMaxSeconds and never moved more than TapMaxMovePixels from where
// it went down, with no second finger. A tap that goes down within DoubleTapMaxSeconds of the
// previous tap's release and within DoubleTapMaxPixels of it is reported as a double tap
// instead of a simple one; the tap after a double tap starts afresh. So every physical tap is
// reported exactly once, at once, as one or the other. Taps are timed in real time, so a
// paused or slowed game does not turn a long press into a tap.
//
// A press that goes down on the interface (or an ad) belongs to it until it lifts: no
// touch-start and no tap are reported for it. Everything is delivered inside the frame step.
class GestureService {
public:
    static constexpr float TapMaxSeconds = 0.3f;
    static constexpr float TapMaxMovePixels = 20.0f;
    static constexpr float DoubleTapMaxSeconds = 0.3f;
    static constexpr float DoubleTapMaxPixels = 40.0f;

    using Handler = std::function<void(const Gesture&)>;
    using ListenerId = std::uint64_t;

    // A listener that is dropped once owner has been destroyed.
    ListenerId Add(GestureKind kind, Component& owner, Handler handler);
    // A listener that stays until removed.
    ListenerId Add(GestureKind kind, Handler handler);
    void Remove(ListenerId id);
    std::size_t ListenerCount() const;

    // The pointer is down and went down on the world (not on the interface or an ad).
    bool PressOnWorld() const { return press_.Active && !press_.Claimed; }

    // The frame step: pressClaimed tells whether a press seen in this frame went down on the
    // interface or an ad.
    void Process(const Input& input, const GameClock& clock, bool pressClaimed);

private:
    struct Listener {
        ListenerId Id = 0;
        GestureKind Kind = GestureKind::TouchStart;
        bool Owned = false;
        Ref<Component> Owner;
        Handler Call;
    };
    struct Press {
        bool Active = false;
        bool Claimed = false;
        bool ExtraFinger = false;
        glm::vec2 Start{0.0f};
        double StartTime = 0.0;
        float FarthestMove = 0.0f;
    };
    struct LastTap {
        bool Valid = false;
        glm::vec2 Position{0.0f};
        double ReleaseTime = 0.0;
    };

    void Begin(glm::vec2 position, double now, bool claimed);
    void Follow(const Input& input);
    void End(glm::vec2 position, double now);
    void Emit(const Gesture& gesture);

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    Press press_;
    LastTap lastTap_;
};

} // namespace engine
