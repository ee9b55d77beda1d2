/*
 * Cancelling only clears the shared flag; Routines drops the queued entry later.
 */
#include "platform/time/RoutineHandle.h"

namespace engine {

bool RoutineHandle::IsPending() const {
    return state_ && state_->Pending && state_->Owner;
}

void RoutineHandle::Cancel() {
    if (state_)
        state_->Pending = false;
}

} // namespace engine
