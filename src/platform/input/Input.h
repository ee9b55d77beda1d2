#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace engine {

struct Touch {
    int Id = 0;
    glm::vec2 Position{0.0f};
    bool Held = false;
};

// Pointer, touches and keys as the frame sees them. The host (or a test) queues events at any
// time; the frame step takes a snapshot at its start, so a press and a release between two
// frames are both seen.
class Input {
public:
    // Host side.
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);
    void PointerUp() { PointerUp(queuedPosition_); }
    void KeyDown(Key key);
    void Scroll(float delta);
    // Further fingers beyond the primary pointer (id > 0); an empty list lifts them all.
    void SetExtraTouches(std::vector<Touch> touches);

    // Frame side: taken by the frame step.
    void BeginFrame();

    glm::vec2 PointerPosition() const { return position_; }
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    // Where the pointer lifted, in a frame that saw a release. It differs from PointerPosition
    // when the pointer went down again (or moved) before the frame took its snapshot.
    glm::vec2 PointerReleasePosition() const { return releasePosition_; }
    bool KeyDownThisFrame(Key key) const { return keysDown_[static_cast<int>(key)]; }
    float ScrollDelta() const { return scroll_; }
    // Every finger that is down, the primary pointer first (id 0).
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }

    // Something on screen that a back gesture closes (a panel) claims it while it shows; a host
    // whose platform has such a gesture (the browser's back) turns it into Escape then, and
    // leaves it to the platform otherwise. Claims count: each claim is released once.
    void ClaimBack() { ++backClaims_; }
    void ReleaseBack() { backClaims_ -= backClaims_ > 0 ? 1 : 0; }
    bool BackClaimed() const { return backClaims_ > 0; }

private:
    int backClaims_ = 0;
    // Queued by the host since the last snapshot.
    glm::vec2 queuedPosition_{0.0f};
    glm::vec2 queuedReleasePosition_{0.0f};
    bool queuedHeld_ = false;
    bool queuedPressed_ = false;
    bool queuedReleased_ = false;
    float queuedScroll_ = 0.0f;
    std::array<bool, static_cast<int>(Key::Count)> queuedKeys_{};
    std::vector<Touch> queuedExtra_;

    // The snapshot the frame reads.
    glm::vec2 position_{0.0f};
    glm::vec2 releasePosition_{0.0f};
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    float scroll_ = 0.0f;
    std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
    std::vector<Touch> touches_;
};

} // namespace engine
