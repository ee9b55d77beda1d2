/*
 * Keeps all tweens in one vector and moves them forward by game time. The creating methods append
 * through Add, and Advance then begins, applies or ends each tween, erases the ended ones and only
 * then runs their completions. Ending or killing a tween merely clears Alive; erasing is left to
 * Advance, so indexes stay valid while other methods walk the list. Completions are moved out of
 * their tweens before they run, because they may append to the vector and so move its elements.
 */
#include "platform/time/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/GameObject.h"

namespace engine {

namespace {
float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f; // also turns NaN into 0
}
} // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// Appends with the next id, which keeps the vector sorted for Find. The callers that set further
// fields rely on the new tween being tweens_.back() right after this returns.
TweenHandle Tweens::Add(GameObject& object, TweenProperty property, glm::vec3 to, float duration) {
    Tween& tween = tweens_.emplace_back();
    tween.Id = nextId_++;
    tween.Target = &object;
    tween.Property = property;
    tween.To = to;
    tween.Duration = NonNegative(duration);
    return TweenHandle(this, tween.Id);
}

TweenHandle Tweens::Move(GameObject& object, glm::vec3 worldPosition, float duration) {
    return Add(object, TweenProperty::Position, worldPosition, duration);
}

TweenHandle Tweens::MoveLocal(GameObject& object, glm::vec3 localPosition, float duration) {
    return Add(object, TweenProperty::LocalPosition, localPosition, duration);
}

// axis must be 0, 1 or 2, as it indexes the vector here and later in Tween. The other two
// components of to stay 0 and are not read for this property.
TweenHandle Tweens::AddLocalAxis(GameObject& object, int axis, float value, float duration) {
    glm::vec3 to{0.0f};
    to[axis] = value;
    TweenHandle handle = Add(object, TweenProperty::LocalAxis, to, duration);
    tweens_.back().Axis = axis;
    return handle;
}

TweenHandle Tweens::MoveLocalX(GameObject& object, float x, float duration) {
    return AddLocalAxis(object, 0, x, duration);
}

TweenHandle Tweens::MoveLocalY(GameObject& object, float y, float duration) {
    return AddLocalAxis(object, 1, y, duration);
}

TweenHandle Tweens::MoveLocalZ(GameObject& object, float z, float duration) {
    return AddLocalAxis(object, 2, z, duration);
}

TweenHandle Tweens::Scale(GameObject& object, glm::vec3 scale, float duration) {
    return Add(object, TweenProperty::LocalScale, scale, duration);
}

TweenHandle Tweens::Scale(GameObject& object, float uniformScale, float duration) {
    return Scale(object, glm::vec3(uniformScale), duration);
}

TweenHandle Tweens::AddRotation(GameObject& object, TweenProperty property, glm::vec3 degrees,
                                float duration, RotateMode mode) {
    TweenHandle handle = Add(object, property, degrees, duration);
    Tween& tween = tweens_.back();
    tween.Mode = mode;
    tween.ToRotation = GameObject::QuatFromEuler(degrees);
    return handle;
}

TweenHandle Tweens::Rotate(GameObject& object, glm::vec3 degrees, float duration, RotateMode mode) {
    return AddRotation(object, TweenProperty::Rotation, degrees, duration, mode);
}

TweenHandle Tweens::RotateLocal(GameObject& object, glm::vec3 degrees, float duration,
                                RotateMode mode) {
    return AddRotation(object, TweenProperty::LocalRotation, degrees, duration, mode);
}

TweenHandle Tweens::PunchScale(GameObject& object, glm::vec3 offset, float duration, int vibrations,
                               float elasticity) {
    TweenHandle handle = Add(object, TweenProperty::PunchScale, offset, duration);
    Tween& tween = tweens_.back();
    tween.Curve = Ease::Linear;
    // Counts strokes over the whole duration: 10 vibrations for 0.3 seconds give 3. One vibration
    // for 0.5 seconds rounds to 1 and is raised to 2, the least that goes out and comes back.
    const float strokes = std::round(static_cast<float>(vibrations) * tween.Duration);
    tween.Swings = strokes >= 2.0f ? static_cast<int>(strokes) : 2;
    tween.Elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return handle;
}

Tween* Tweens::Find(std::uint64_t id) {
    return const_cast<Tween*>(std::as_const(*this).Find(id));
}

// Binary search, valid because ids ascend and RemoveEnded keeps the order. A tween that has ended
// but is not yet erased, or whose object is gone, counts as not found. The pointer holds only
// until the vector next grows or is erased from.
const Tween* Tweens::Find(std::uint64_t id) const {
    const auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), id,
                         [](const Tween& tween, std::uint64_t key) { return tween.Id < key; });
    if (it == tweens_.end() || it->Id != id || !it->Alive || !it->Target)
        return nullptr;
    return &*it;
}

Action Tweens::End(Tween& tween, GameObject& object) {
    // A tween may be finished before its first advance; a punch would then have no start scale to
    // return to.
    if (!tween.Started)
        tween.Begin(object);
    tween.ApplyEnd(object);
    // Cleared before the completion runs, so a completion that asks about this tween finds it
    // ended and cannot finish it twice.
    tween.Alive = false;
    return std::move(tween.OnComplete);
}

void Tweens::Finish(std::uint64_t id) {
    Tween* tween = Find(id);
    if (!tween)
        return;
    // Held in a local because the completion may start tweens, after which the tween pointer may
    // dangle.
    const Action completion = End(*tween, *tween->Target.Get());
    if (completion)
        completion();
}

void Tweens::FinishAll(const GameObject& object) {
    // Collected first: completions may start tweens on the same object, which keep running.
    std::vector<Action> completions;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (tween.Alive && tween.Target == &object)
            if (Action completion = End(tween, *tween.Target.Get()))
                completions.push_back(std::move(completion));
    }
    for (const Action& completion : completions)
        completion();
}

// Marks without erasing, so it can be called from a completion or between advances; handles to
// these tweens become inactive at once.
void Tweens::KillAll(const GameObject& object) {
    for (Tween& tween : tweens_)
        if (tween.Target == &object)
            tween.Alive = false;
}

bool Tweens::IsTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&object](const Tween& tween) {
        return tween.Alive && tween.Target == &object;
    });
}

std::size_t Tweens::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const Tween& tween) { return tween.Alive && tween.Target; }));
}

void Tweens::Advance(float deltaTime) {
    completions_.clear(); // left over only if a completion threw last time
    // A negative or NaN delta counts as 0, so Elapsed never runs backwards.
    const float step = NonNegative(deltaTime);
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (!tween.Alive)
            continue;
        GameObject* object = tween.Target.Get();
        if (!object) {
            tween.Alive = false;
            continue;
        }
        if (!tween.Started)
            tween.Begin(*object);
        tween.Elapsed += step;
        // With Duration 0 this holds even for a step of 0, so the division below never sees a zero
        // duration.
        if (tween.Elapsed >= tween.Duration) {
            if (Action completion = End(tween, *object))
                completions_.push_back(std::move(completion));
        } else {
            tween.Apply(*object, ApplyEase(tween.Curve, tween.Elapsed / tween.Duration));
        }
    }
    // Erased before the completions run, since tweens they start are appended to this same vector.
    RemoveEnded();

    // Indexed: a completion never adds to this list, but it may finish other tweens.
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        const Action completion = std::move(completions_[i]);
        if (completion)
            completion();
    }
    completions_.clear();
}

void Tweens::RemoveEnded() {
    // erase_if preserves the order of what remains, which the search in Find needs.
    std::erase_if(tweens_, [](const Tween& tween) { return !tween.Alive; });
}

} // namespace engine
