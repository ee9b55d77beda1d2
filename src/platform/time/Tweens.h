#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Action.h"
#include "platform/time/Ease.h"
#include "platform/time/Tween.h"
#include "platform/time/TweenHandle.h"

namespace engine {

class GameObject;

// The tween service: animates transforms over game time.
//
// A tween reads its start value when it first advances, so an object may be placed after the
// tween is made and still start from there. Each advance moves every tween that exists when it
// begins (so one made during this frame's updates already moves this frame); then the
// completions of the tweens that ended run, in the order the tweens were made. Completions may
// start tweens (they first move in the next advance) and destroy objects. Every tween ends
// exactly on its target; a punch ends on the scale it started from; a tween of duration 0 ends
// on the next advance. A tween whose object has been destroyed is dropped without completion.
// Tweens follow game time: they stand still while the game is paused.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenHandle Move(GameObject& object, glm::vec3 worldPosition, float duration);
    TweenHandle MoveLocal(GameObject& object, glm::vec3 localPosition, float duration);
    TweenHandle MoveLocalX(GameObject& object, float x, float duration);
    TweenHandle MoveLocalY(GameObject& object, float y, float duration);
    TweenHandle MoveLocalZ(GameObject& object, float z, float duration);
    // Local scale.
    TweenHandle Scale(GameObject& object, glm::vec3 scale, float duration);
    TweenHandle Scale(GameObject& object, float uniformScale, float duration);
    // World rotation to Euler angles in degrees.
    TweenHandle Rotate(GameObject& object, glm::vec3 degrees, float duration,
                       RotateMode mode = RotateMode::Shortest);
    TweenHandle RotateLocal(GameObject& object, glm::vec3 degrees, float duration,
                            RotateMode mode = RotateMode::Shortest);
    // Swings the local scale out by offset and back, dying down: vibrations swings per second
    // (at least one out and back), elasticity how far each swing goes back past the start
    // scale (0: never below it, 1: as far as forwards). Linear time unless an ease is set.
    TweenHandle PunchScale(GameObject& object, glm::vec3 offset, float duration,
                           int vibrations = 10, float elasticity = 1.0f);

    // Jumps every tween of the object to its end, then runs their completions.
    void FinishAll(const GameObject& object);
    // Stops every tween of the object without running completions.
    void KillAll(const GameObject& object);
    bool IsTweening(const GameObject& object) const;
    // Tweens not yet ended, killed, or left without their object.
    std::size_t RunningCount() const;

    // Advances every running tween and runs the completions of those that ended.
    void Advance(float deltaTime);

private:
    friend class TweenHandle;

    TweenHandle Add(GameObject& object, TweenProperty property, glm::vec3 to, float duration);
    TweenHandle AddLocalAxis(GameObject& object, int axis, float value, float duration);
    TweenHandle AddRotation(GameObject& object, TweenProperty property, glm::vec3 degrees,
                            float duration, RotateMode mode);
    Tween* Find(std::uint64_t id);
    const Tween* Find(std::uint64_t id) const;
    void Finish(std::uint64_t id);
    // Ends a tween on its target and hands back its completion.
    static Action End(Tween& tween, GameObject& object);
    void RemoveEnded();

    std::vector<Tween> tweens_;       // in the order they were made: ids ascend
    std::vector<Action> completions_; // scratch of Advance, kept for its capacity
    std::uint64_t nextId_ = 1;
};

} // namespace engine
