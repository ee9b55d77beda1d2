#pragma once

#include <cstdint>

#include "platform/scene/Action.h"
#include "platform/time/Ease.h"

namespace engine {

class Tweens;

// Refers to one tween of a Tweens service, for setting it up right after it was made and for
// stopping it later. Once the tween has ended every call is a no-op; an empty handle refers to
// none.
//
//     GetScene().GetTweens().Scale(Object(), 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete(...);
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Runs once the tween has reached its end (not when it is killed or its object destroyed).
    TweenHandle& OnComplete(Action action);

    bool IsActive() const;
    // Stops without running the completion.
    void Kill();
    // Jumps to the end and runs the completion now.
    void Finish();

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace engine
