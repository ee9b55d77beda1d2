/*
 * Tracks the fingers on the glass, driving the input's pointer with one primary finger and sending
 * the others as a whole list of extra touches. Began, Moved and Ended share down_, primary_ and
 * extras_. A finger in down_ that is neither primary nor extra is left over from a finished
 * gesture, and while it stays down no new primary is chosen.
 */
#include "app/common/TouchRouter.h"

#include <algorithm>

#include "platform/input/Input.h"

TouchRouter::Tracked* TouchRouter::Find(long id) {
    const auto at = std::find_if(down_.begin(), down_.end(),
                                 [id](const Tracked& tracked) { return tracked.Id == id; });
    return at == down_.end() ? nullptr : &*at;
}

void TouchRouter::Forget(long id) {
    std::erase_if(down_, [id](const Tracked& tracked) { return tracked.Id == id; });
    std::erase(extras_, id);
}

void TouchRouter::Began(const std::vector<Finger>& fingers) {
    for (const Finger& finger : fingers) {
        if (Find(finger.Id))
            continue; // a repeated start of a finger already down
        // Must be read before the push below: a finger joining an empty down_ starts a gesture,
        // while one joining leftovers is only tracked.
        const bool gestureOver = !primary_ && !down_.empty();
        down_.push_back({finger.Id, finger.Screen});
        if (gestureOver)
            continue;
        if (!primary_) {
            primary_ = finger.Id;
            input_.PointerDown(finger.Screen);
        } else {
            extras_.push_back(finger.Id);
        }
    }
    SendExtras();
}

void TouchRouter::Moved(const std::vector<Finger>& fingers) {
    bool extrasMoved = false;
    for (const Finger& finger : fingers) {
        Tracked* tracked = Find(finger.Id);
        if (!tracked)
            continue;
        tracked->Screen = finger.Screen;
        if (primary_ && finger.Id == *primary_)
            input_.PointerMove(finger.Screen);
        else if (std::find(extras_.begin(), extras_.end(), finger.Id) != extras_.end())
            extrasMoved = true;
    }
    if (extrasMoved)
        SendExtras();
}

void TouchRouter::Ended(const std::vector<Finger>& fingers) {
    for (const Finger& finger : fingers) {
        if (!Find(finger.Id))
            continue;
        if (primary_ && finger.Id == *primary_) {
            input_.PointerUp(finger.Screen);
            primary_.reset();
            // Fingers still down stay in down_ but stop being extras, so SendExtras below reports
            // an empty list.
            extras_.clear();
        }
        Forget(finger.Id);
    }
    SendExtras();
}

void TouchRouter::SendExtras() {
    std::vector<engine::Touch> touches;
    // Ids are positions in extras_ counted from 1, not platform ids: fingers 7 and 9 go out as 1
    // and 2.
    for (std::size_t i = 0; i < extras_.size(); ++i)
        if (const Tracked* tracked = Find(extras_[i]))
            touches.push_back({static_cast<int>(i) + 1, tracked->Screen, true});
    input_.SetExtraTouches(std::move(touches));
}
