/*
 * Reads, blends and writes one transform property of a GameObject for a single tween. Begin
 * captures the start value, Apply writes the blend for a given progress, and ApplyEnd writes the
 * end value directly, so rounding and the easing curve have no say in where the object comes to
 * rest. Begin must come first, because Apply blends from what it captured. Tweens keeps the time
 * and calls these methods.
 */
#include "platform/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace engine {

namespace {
// Brings each angle into a single turn counted from 0, so 360 becomes 0 and 450 becomes 90. fmod
// keeps the sign of its input, so -90 needs the added turn to become 270.
glm::vec3 WrapDegrees(glm::vec3 degrees) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        out[i] = std::fmod(degrees[i], 360.0f);
        if (out[i] < 0.0f)
            out[i] += 360.0f;
    }
    return out;
}
} // namespace

void Tween::Begin(GameObject& object) {
    Started = true;
    switch (Property) {
    case TweenProperty::Position:
        From = object.Position();
        break;
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalAxis:
        From = object.LocalPosition();
        break;
    case TweenProperty::LocalScale:
    case TweenProperty::PunchScale:
        From = object.LocalScale();
        break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
        // Both forms are captured because Apply chooses by Mode: the quaternion feeds the slerp,
        // the Euler angles feed the full-turn blend.
        const bool world = Property == TweenProperty::Rotation;
        FromRotation = world ? object.Rotation() : object.LocalRotation();
        From = world ? object.EulerAngles() : object.LocalEulerAngles();
        break;
    }
    }
}

glm::quat Tween::EndRotation() const {
    // A full turn to 360 ends on the same orientation as 0; wrapping keeps it exact.
    return GameObject::QuatFromEuler(Mode == RotateMode::FullTurn ? WrapDegrees(To) : To);
}

// A decaying swing: rest, the full offset, back past rest by the elasticity, ... rest.
// Each stroke eases in and out, so the peaks are held for a moment and fall on stroke ends.
glm::vec3 Tween::PunchOffset(float progress) const {
    const float position = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(Swings);
    // At progress 1 position equals Swings; the cap keeps it in the last stroke with within at 1,
    // which lands on the closing rest.
    const int stroke = std::min(static_cast<int>(position), Swings - 1);
    const float within = position - static_cast<float>(stroke);
    auto peak = [this](int index) {
        if (index <= 0 || index >= Swings)
            return 0.0f;
        // With Swings 4 and Elasticity 0.5, the peaks at indexes 0 to 4 are 0, 1, -1/3, 1/3 and 0.
        const float decay = static_cast<float>(Swings - index) / static_cast<float>(Swings - 1);
        return index % 2 == 1 ? decay : -Elasticity * decay;
    };
    const float blend = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * within);
    return To * glm::mix(peak(stroke), peak(stroke + 1), blend);
}

void Tween::Apply(GameObject& object, float progress) const {
    switch (Property) {
    case TweenProperty::Position:
        object.SetPosition(glm::mix(From, To, progress));
        break;
    case TweenProperty::LocalPosition:
        object.SetLocalPosition(glm::mix(From, To, progress));
        break;
    case TweenProperty::LocalAxis: {
        // Read afresh on each call so that only this axis is overwritten and the other two can be
        // moved by something else meanwhile.
        glm::vec3 position = object.LocalPosition();
        position[Axis] = glm::mix(From[Axis], To[Axis], progress);
        object.SetLocalPosition(position);
        break;
    }
    case TweenProperty::LocalScale:
        object.SetLocalScale(glm::mix(From, To, progress));
        break;
    case TweenProperty::PunchScale:
        object.SetLocalScale(From + PunchOffset(progress));
        break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
        // Going from 0 to 360 degrees, halfway is 180 in full-turn mode, whereas slerp would see
        // two equal orientations and not turn at all.
        const glm::quat rotation =
            Mode == RotateMode::FullTurn
                ? GameObject::QuatFromEuler(glm::mix(From, To, progress))
                : glm::slerp(FromRotation, ToRotation, progress); // shortest arc
        if (Property == TweenProperty::Rotation)
            object.SetRotation(rotation);
        else
            object.SetLocalRotation(rotation);
        break;
    }
    }
}

void Tween::ApplyEnd(GameObject& object) const {
    switch (Property) {
    case TweenProperty::Position:
        object.SetPosition(To);
        break;
    case TweenProperty::LocalPosition:
        object.SetLocalPosition(To);
        break;
    case TweenProperty::LocalAxis: {
        glm::vec3 position = object.LocalPosition();
        position[Axis] = To[Axis];
        object.SetLocalPosition(position);
        break;
    }
    case TweenProperty::LocalScale:
        object.SetLocalScale(To);
        break;
    case TweenProperty::PunchScale:
        // Depends on Begin having run, even for a tween finished before its first advance: From is
        // zero until then.
        object.SetLocalScale(From);
        break;
    case TweenProperty::Rotation:
        object.SetRotation(EndRotation());
        break;
    case TweenProperty::LocalRotation:
        object.SetLocalRotation(EndRotation());
        break;
    }
}

} // namespace engine
