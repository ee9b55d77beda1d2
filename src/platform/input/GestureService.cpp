/*
 * Runs one press at a time through Begin, Follow and End, as Process reads the frame's input
 * snapshot, and hands the resulting gestures to listeners through Emit. press_ describes the
 * current press and lastTap_ the tap a double tap could build on. Both are updated before Emit
 * runs, so a handler that asks PressOnWorld gets true during a touch-start and false during a tap.
 */
#include "platform/input/GestureService.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/time/GameClock.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6; // frame times summed in float must not miss a limit
}

GestureService::ListenerId GestureService::Add(GestureKind kind, Component& owner,
                                               Handler handler) {
    // The Owned flag is needed because a destroyed owner and no owner both read as null; only the
    // first may drop the listener.
    listeners_.push_back({nextId_, kind, true, Ref<Component>(owner), std::move(handler)});
    return nextId_++;
}

GestureService::ListenerId GestureService::Add(GestureKind kind, Handler handler) {
    listeners_.push_back({nextId_, kind, false, nullptr, std::move(handler)});
    return nextId_++;
}

void GestureService::Remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.Id == id; });
}

// Listeners with a destroyed owner stay stored until the next Emit, so they are left out of the
// count here.
std::size_t GestureService::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const Listener& l) { return !l.Owned || l.Owner.Get(); }));
}

void GestureService::Process(const Input& input, const GameClock& clock, bool pressClaimed) {
    // A finger on the glass keeps real time, whatever the game's clock does.
    const double now = clock.RealTime();
    const glm::vec2 position = input.PointerPosition();
    const bool pressed = input.PointerPressedThisFrame();
    const bool released = input.PointerReleasedThisFrame();
    // Pressed, released and still held: the old press lifted before the new one went down.
    if (pressed && released && input.PointerHeld()) {
        End(input.PointerReleasePosition(), now);
        Begin(position, now, pressClaimed);
        Follow(input);
        return;
    }
    // Begin, Follow, End in this order let a press and release within one frame yield both a
    // touch-start and a tap, held for 0 seconds.
    if (pressed)
        Begin(position, now, pressClaimed);
    Follow(input);
    if (released)
        End(input.PointerReleasePosition(), now);
}

void GestureService::Begin(glm::vec2 position, double now, bool claimed) {
    press_ = {true, claimed, false, position, now, 0.0f};
    // A claimed press also breaks a pending double tap, so world taps before and after it do not
    // pair up.
    if (claimed) {
        lastTap_.Valid = false;
        return;
    }
    Emit({GestureKind::TouchStart, position, position, 0.0f});
}

// Both facts stick for the rest of the press: a pointer that strays 30 pixels and returns still
// exceeds the 20 allowed, and a second finger counts even after it lifts.
void GestureService::Follow(const Input& input) {
    if (!press_.Active)
        return;
    if (input.TouchCount() > 1)
        press_.ExtraFinger = true;
    press_.FarthestMove =
        std::max(press_.FarthestMove, glm::distance(input.PointerPosition(), press_.Start));
}

void GestureService::End(glm::vec2 position, double now) {
    if (!press_.Active)
        return;
    press_.Active = false;
    // The release position may never have been seen by Follow, so it is measured here too.
    press_.FarthestMove = std::max(press_.FarthestMove, glm::distance(position, press_.Start));
    const float held = static_cast<float>(now - press_.StartTime);
    const bool isTap = !press_.Claimed && !press_.ExtraFinger &&
                       held <= TapMaxSeconds + kTimeSlack &&
                       press_.FarthestMove <= TapMaxMovePixels;
    if (!isTap) {
        lastTap_.Valid = false;
        return;
    }
    // The gap runs from the last release to this press going down: after a release at 1.00 s, a
    // press at 1.25 s can make a double tap, one at 1.35 s cannot.
    const bool isDouble =
        lastTap_.Valid &&
        press_.StartTime - lastTap_.ReleaseTime <= DoubleTapMaxSeconds + kTimeSlack &&
        glm::distance(press_.Start, lastTap_.Position) <= DoubleTapMaxPixels;
    // Forgetting the tap makes a third quick tap a simple one, not a second double.
    if (isDouble)
        lastTap_.Valid = false;
    else
        lastTap_ = {true, position, now};
    Emit(
        {isDouble ? GestureKind::DoubleTap : GestureKind::SimpleTap, position, press_.Start, held});
}

// Handlers may add or remove listeners, which can move or erase vector elements. So the ids are
// collected first and each is looked up again just before its call.
void GestureService::Emit(const Gesture& gesture) {
    std::erase_if(listeners_, [](const Listener& l) { return l.Owned && !l.Owner.Get(); });
    // Listeners added by a handler hear the next gesture; removed ones are skipped at once.
    std::vector<ListenerId> ids;
    for (const Listener& listener : listeners_)
        if (listener.Kind == gesture.Kind)
            ids.push_back(listener.Id);
    for (const ListenerId id : ids) {
        const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                     [id](const Listener& l) { return l.Id == id; });
        if (it == listeners_.end() || (it->Owned && !it->Owner.Get()))
            continue;
        // Calling a copy keeps the function alive even if its listener is erased meanwhile.
        const Handler call = it->Call; // the handler may remove itself
        call(gesture);
    }
}

} // namespace engine
