#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Action.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Ease.h"

namespace engine {

// The way a rotation tween turns.
enum class RotateMode {
    Shortest, // the shortest way to the target orientation
    FullTurn, // each Euler angle moves to its target value, so 360 turns once round
};

enum class TweenProperty {
    Position,
    LocalPosition,
    LocalAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchScale
};

// One running tween; plain data advanced by Tweens.
struct Tween {
    std::uint64_t Id = 0;
    Ref<GameObject> Target;
    TweenProperty Property = TweenProperty::LocalPosition;
    Ease Curve = Ease::OutQuad;
    RotateMode Mode = RotateMode::Shortest;
    int Axis = 0; // LocalAxis: 0 x, 1 y, 2 z
    bool Started = false;
    bool Alive = true;
    float Duration = 0.0f;
    float Elapsed = 0.0f;
    // Start and end values; captured from the object when the tween first advances. For a
    // punch, To is the offset and From the scale it returns to; for a full-turn rotation both
    // are Euler angles in degrees.
    glm::vec3 From{0.0f};
    glm::vec3 To{0.0f};
    glm::quat FromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat ToRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int Swings = 2; // punch: strokes between rest, peaks and troughs
    float Elasticity = 1.0f;
    Action OnComplete;

    // Reads the start value from the object.
    void Begin(GameObject& object);
    // Sets the object to the value at eased progress.
    void Apply(GameObject& object, float progress) const;
    // Sets the object exactly to the end value.
    void ApplyEnd(GameObject& object) const;

private:
    glm::vec3 PunchOffset(float progress) const;
    glm::quat EndRotation() const;
};

} // namespace engine
