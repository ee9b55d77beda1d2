/*
 * Keeps a tree of named objects with their components, active state and cached world transforms. A
 * parent's child list or the scene's root list owns each object, so a move takes the pointer out
 * of one list and pushes it onto another. Transform setters store a local value and mark the
 * subtree dirty; matrices are rebuilt on the next read, parents first. Active state is the
 * object's own flag combined with its parent's, pushed down the tree while the scene enables or
 * disables components. A tree built detached gets registered and woken when AddChild hangs it
 * under an object that is in a scene.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene/Prefetch.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransformListener.h"
#include "platform/services/Log.h"

namespace engine {

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components die with their object; mark them dead first so that nothing
    // reached from their destructors sees a half-destroyed tree as alive.
    MarkDead();
    for (auto& component : components_)
        if (component)
            component->MarkDead();
}

GameObject* GameObject::GetChild(int index) {
    return const_cast<GameObject*>(std::as_const(*this).GetChild(index));
}

const GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_[index].get();
}

// A linear search of the owning list. A detached root has no such list and reports 0.
int GameObject::SiblingIndex() const {
    if (!parent_) {
        if (!scene_)
            return 0;
        for (int i = 0; i < scene_->RootCount(); ++i)
            if (scene_->GetRoot(i) == this)
                return i;
        return 0;
    }
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->children_[i].get() == this)
            return i;
    return 0;
}

GameObject* GameObject::Find(std::string_view path) {
    return const_cast<GameObject*>(std::as_const(*this).Find(path));
}

// Walks down one name at a time, relative to this object, whose own name is not part of the path.
// Empty names are skipped, so "/a//b" finds the same as "a/b", and an empty path gives this
// object. The first child with a matching name is taken without going back to try a later
// namesake.
const GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // The last name has no slash: npos + 1 wraps to 0, so a plain substr would keep the whole
        // name and look for it again one level down.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty())
            continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        path = p->name_ + "/" + path;
    return path;
}

// Strict: an object is not its own descendant, which is why SetParent also compares parent with
// this.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor)
            return true;
    return false;
}

// Needs a parent or a scene. The caller receives ownership and must store it, or the object dies
// with the returned pointer; scene_ stays set.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    assert(it != siblings.end());
    // Ownership leaves the list before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Same parent: only the order changes. A root given a null parent goes on instead and ends up
    // last among the roots.
    if (parent == parent_ && parent)
        return SetAsLastSibling();
    // Hanging an object below itself would make a cycle that owns itself and that the parent walks
    // never leave.
    assert(!parent || (parent != this && !parent->IsDescendantOf(*this)));
    if (!parent_ && !scene_)
        return; // a detached root has no owner to move it from; use AddChild
    // Across scenes (or in and out of a template) a scene would keep running components it no
    // longer owns, or never create them.
    if (parent ? parent->scene_ != scene_ : !scene_)
        return Log::Error("cannot move \"" + Path() + "\" " +
                          (parent ? "under \"" + parent->Path() + "\"" : "to the top") +
                          ": not in the same scene (copy it with Instantiate)");
    // A copy, taken while the old parent is still in place. The read also clears worldDirty_, so
    // MarkTransformDirty below does not stop early and the children and listeners hear of the
    // move.
    const glm::mat4 world = LocalToWorld();
    std::unique_ptr<GameObject> self = DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_->roots_.push_back(std::move(self));

    if (keepWorldPosition) {
        const glm::mat4 parentWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
        // With a parent at x = 10 and this object at x = 12, both unrotated and unscaled, the
        // local x becomes 2.
        const glm::mat4 local = glm::inverse(parentWorld) * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        // If the matrix cannot be decomposed, the old local values stay. Skew and perspective have
        // no place in the local values and are dropped.
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            localPosition_ = translation;
            localRotation_ = glm::normalize(rotation);
            localScale_ = scale;
        }
    }
    MarkTransformDirty();
    RefreshActiveInHierarchy(true);
}

void GameObject::SetAsLastSibling() {
    // With neither parent nor scene there is no list of siblings; children_ only stands in for
    // "none" and is caught by the address check.
    auto& siblings = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (&siblings == &children_)
        return;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    if (it == siblings.end() || std::next(it) == siblings.end())
        return;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    siblings.push_back(std::move(self));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    assert(child && !child->parent_ && !child->scene_);
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.MarkTransformDirty();
    // Only the flags are settled here. Nothing is woken until JoinScene has given the whole
    // subtree its scene and registered its components.
    ref.RefreshActiveInHierarchy(false);
    if (scene_) {
        ref.JoinScene(scene_);
        if (ref.activeInHierarchy_)
            scene_->ActivateTree(ref);
    }
    return ref;
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(CreateDetached(std::move(name)));
}

void GameObject::JoinScene(Scene* scene) {
    scene_ = scene;
    if (scene)
        for (auto& component : components_)
            if (component->updateSlot_ == static_cast<std::size_t>(-1))
                scene->RegisterComponent(*component);
    for (auto& child : children_)
        child->JoinScene(scene);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(true);
}

void GameObject::RefreshActiveInHierarchy(bool notify) {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this object only through this flag, so an unchanged result ends the walk.
    // Switching on a parent leaves a child whose own flag is off, and all below it, untouched.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    const bool live = notify && scene_ && !scene_->tearingDown_;
    // Counted by index because a component's callback may call AddComponent, and growing the
    // vector would break iterators.
    if (live && !now)
        for (std::size_t i = 0; i < components_.size(); ++i)
            scene_->DisableComponent(*components_[i]);
    if (live && now)
        for (std::size_t i = 0; i < components_.size(); ++i)
            scene_->AwakeAndEnable(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActiveInHierarchy(notify);
}

void GameObject::SetLayer(int layer) {
    // Applies to this object only, not its children. Listeners are told directly, since a layer
    // change leaves the matrices valid.
    layer_ = std::clamp(layer, 0, 31);
    TellListeners();
}

// --- transform

void GameObject::MarkTransformDirty() {
    // Already marked and not read since: so is everything below it (reading a world transform
    // reads its parents' first), and the listeners have been told. A house scaled every frame
    // stops here.
    if (worldDirty_)
        return;
    // Set before the listeners run, so one that reads this object's matrix gets the new one. The
    // version rises once per change from clean to dirty: three setters in a row with no read
    // between them add 1.
    worldDirty_ = true;
    inverseDirty_ = true;
    ++transformVersion_;
    TellListeners();
    for (auto& child : children_)
        child->MarkTransformDirty();
}

void GameObject::TellListeners() {
    if (watchers_ > 0 && scene_)
        for (TransformListener* listener : scene_->TransformListeners())
            listener->ObjectChanged(*this);
}

void GameObject::Prefetch() const {
    // At most a line apart, these cover everything up to the end of the world matrix.
    engine::Prefetch(this);
    engine::Prefetch(&scene_);
    engine::Prefetch(&worldDirty_);
    engine::Prefetch(&localToWorld_);
    engine::Prefetch(&localToWorld_[3][3]);
}

void GameObject::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkTransformDirty();
}

void GameObject::SetLocalRotation(glm::quat rotation) {
    // The matrix built from a quaternion is a pure rotation only at unit length.
    localRotation_ = glm::normalize(rotation);
    MarkTransformDirty();
}

void GameObject::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkTransformDirty();
}

glm::vec3 GameObject::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void GameObject::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

// Returns a reference to the cache, which a later read after a change overwrites; copy it to keep
// the old value.
const glm::mat4& GameObject::LocalToWorld() const {
    if (worldDirty_) {
        // Translation * rotation * scale and the parent's product written out for affine
        // matrices: the terms a full 4x4 product would add are exact zeros, so the result is the
        // same to the bit at a fraction of the work.
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        const glm::vec3 x = rotation[0] * localScale_.x;
        const glm::vec3 y = rotation[1] * localScale_.y;
        const glm::vec3 z = rotation[2] * localScale_.z;
        const glm::vec3 t = localPosition_;
        if (!parent_) {
            localToWorld_ = glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f),
                                      glm::vec4(t, 1.0f));
        } else {
            // Reading the parent first cleans the whole chain above, which keeps the rule
            // MarkTransformDirty relies on: nothing below a dirty object is clean.
            const glm::mat4& p = parent_->LocalToWorld();
            localToWorld_[0] = p[0] * x.x + p[1] * x.y + p[2] * x.z;
            localToWorld_[1] = p[0] * y.x + p[1] * y.y + p[2] * y.z;
            localToWorld_[2] = p[0] * z.x + p[1] * z.y + p[2] * z.z;
            // Only the translation column adds p[3]. A parent at x = 10 with scale 2 puts a child
            // at local x = 3 at 2 * 3 + 10 = 16.
            localToWorld_[3] = p[0] * t.x + p[1] * t.y + p[2] * t.z + p[3];
        }
        worldDirty_ = false;
    }
    return localToWorld_;
}

const glm::mat4& GameObject::WorldToLocal() const {
    if (inverseDirty_) {
        worldToLocal_ = glm::inverse(LocalToWorld());
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

glm::vec3 GameObject::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void GameObject::SetPosition(glm::vec3 position) {
    if (!parent_)
        return SetLocalPosition(position);
    SetLocalPosition(parent_->InverseTransformPoint(position));
}

glm::quat GameObject::Rotation() const {
    // Multiplied up the chain on each call rather than taken from the matrix, so scale does not
    // disturb it.
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void GameObject::SetRotation(glm::quat rotation) {
    if (!parent_)
        return SetLocalRotation(rotation);
    SetLocalRotation(glm::inverse(parent_->Rotation()) * rotation);
}

glm::vec3 GameObject::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void GameObject::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 GameObject::LossyScale() const {
    // Column lengths carry no sign: a scale of -2 reads as 2.
    const glm::mat4& m = LocalToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

glm::vec3 GameObject::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 GameObject::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 GameObject::TransformDirection(glm::vec3 local) const {
    // Rotation only: position and scale are left out, so the length is kept.
    return Rotation() * local;
}

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y) about fixed axes:
// rotation = yaw * pitch * roll. Y is up.
glm::quat GameObject::QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

// Pitch comes from asin and stays within 90 degrees of level, so angles may return in another form
// of the same rotation: (100, 0, 0) comes back as (80, 180, 180).
glm::vec3 GameObject::EulerFromQuat(glm::quat q) {
    // Inverse of QuatFromEuler; angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[2][1] is column 2, row 1, which holds -sin(pitch). Rounding can carry it just past 1,
    // where asin gives NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis and cannot be told
        // apart, so yaw takes the whole turn. Pitch 90, yaw 50, roll 20 gives yaw 30, roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float degrees) {
        // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
        float d = std::fmod(degrees, 360.0f);
        if (d < 0.0f)
            d += 360.0f;
        // A hair under a full turn is rounding noise around zero, so 359.9999 reads as 0.
        if (d >= 359.9995f)
            d = 0.0f;
        return d;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

// --- components

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->object_);
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    // Outside a scene the component just waits for JoinScene. On an inactive object it is
    // registered now and woken when RefreshActiveInHierarchy turns the object on.
    if (scene_) {
        scene_->RegisterComponent(ref);
        if (activeInHierarchy_ && !scene_->tearingDown_)
            scene_->AwakeAndEnable(ref);
    }
    return ref;
}

} // namespace engine
