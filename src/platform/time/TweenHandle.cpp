/*
 * Forwards each call to the tween with this id, looked up anew every time because the service's
 * vector may move its tweens.
 */
#include "platform/time/TweenHandle.h"

#include "platform/time/Tweens.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = tweens_ ? tweens_->Find(id_) : nullptr)
        tween->Curve = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Action action) {
    if (Tween* tween = tweens_ ? tweens_->Find(id_) : nullptr)
        tween->OnComplete = std::move(action);
    return *this;
}

bool TweenHandle::IsActive() const {
    return tweens_ && tweens_->Find(id_);
}

// Only marks the tween; the next Advance removes it from the list.
void TweenHandle::Kill() {
    if (Tween* tween = tweens_ ? tweens_->Find(id_) : nullptr)
        tween->Alive = false;
}

void TweenHandle::Finish() {
    if (tweens_)
        tweens_->Finish(id_);
}

} // namespace engine
