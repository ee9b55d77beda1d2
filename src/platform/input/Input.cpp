/*
 * Collects host events in queued fields and copies them into the frame's snapshot in BeginFrame.
 */
#include "platform/input/Input.h"

namespace engine {

void Input::PointerDown(glm::vec2 screen) {
    queuedPosition_ = screen;
    queuedHeld_ = true;
    queuedPressed_ = true;
}

void Input::PointerMove(glm::vec2 screen) {
    queuedPosition_ = screen;
}

void Input::PointerUp(glm::vec2 screen) {
    queuedPosition_ = screen;
    queuedReleasePosition_ = screen;
    // A lift without a preceding press moves the pointer but reports no release.
    if (queuedHeld_ || queuedPressed_)
        queuedReleased_ = true;
    queuedHeld_ = false;
}

void Input::KeyDown(Key key) {
    queuedKeys_[static_cast<int>(key)] = true;
}

void Input::Scroll(float delta) {
    queuedScroll_ += delta;
}

void Input::SetExtraTouches(std::vector<Touch> touches) {
    queuedExtra_ = std::move(touches);
}

void Input::BeginFrame() {
    position_ = queuedPosition_;
    releasePosition_ = queuedReleasePosition_;
    held_ = queuedHeld_;
    pressed_ = queuedPressed_;
    released_ = queuedReleased_;
    scroll_ = queuedScroll_;
    keysDown_ = queuedKeys_;

    touches_.clear();
    // A press that was already lifted again is still listed for this frame, with Held false.
    if (held_ || pressed_)
        touches_.push_back({0, position_, held_});
    for (const Touch& touch : queuedExtra_)
        touches_.push_back(touch);

    // One-time events are cleared so that each shows up in a single frame; the position, the held
    // state and the extra touches carry over until the host changes them.
    queuedPressed_ = false;
    queuedReleased_ = false;
    queuedScroll_ = 0.0f;
    queuedKeys_.fill(false);
}

} // namespace engine
