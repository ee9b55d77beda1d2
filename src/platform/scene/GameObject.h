#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Scene;

// A named node of the scene: parent, ordered children, active flag, layer, transform and
// components. Objects live in a scene (which owns the roots) or detached (templates, or a tree
// being built before it is added to a scene).
class GameObject final : public Tracked {
public:
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject() override;

    // --- identity and hierarchy
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index);
    const GameObject* GetChild(int index) const;
    int SiblingIndex() const;
    // The scene this object lives in, or null while detached.
    Scene* GetScene() const { return scene_; }
    // A descendant by child path ("Top/Image/Money"); null when any name on the way is missing.
    GameObject* Find(std::string_view path);
    const GameObject* Find(std::string_view path) const;
    // Path from the root, "Map/Cube"; for messages.
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Moves this object under parent (null: a root of its scene) as its last child. A parent in
    // another scene, or a move between a template and a scene, is refused with an error line.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    void SetAsLastSibling();
    // Adds a detached tree as the last child; the tree joins this object's scene.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(std::string name);

    // --- active state and layer
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool SurvivesSceneLoads() const { return surviveLoads_; }
    void SetSurviveSceneLoads(bool survive) { surviveLoads_ = survive; }
    bool PendingDestroy() const { return pendingDestroy_; }

    // --- transform (rotation in degrees where Euler angles are used)
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Scale in the world, ignoring any skew from rotated parents.
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorld() const;
    // Kept until the transform changes: placing many children of one parent inverts it once.
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    // Rises when the world transform of this object may have changed since it was last read
    // (through LocalToWorld or anything computed from it).
    unsigned TransformVersion() const { return transformVersion_; }
    // While watched (by as many Watch calls as Unwatch calls), changes of the world transform
    // and of the layer are told to the scene's transform listeners.
    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }
    // Starts fetching the object's links, transform and world matrix, for a loop that is about to
    // reach many objects lying apart on the heap. Reads nothing, changes nothing.
    void Prefetch() const;

    // --- components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[index].get(); }

    template <class T> T* GetComponent() const;
    // On this object or the nearest parent that has one.
    template <class T> T* GetComponentInParent() const;
    // This object first, then its children depth first in hierarchy order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void CollectComponents(std::vector<T*>& out, bool includeInactive) const;

    // Euler helpers shared with the content loader.
    static glm::quat QuatFromEuler(glm::vec3 degrees);
    static glm::vec3 EulerFromQuat(glm::quat rotation);

private:
    friend class Scene;
    explicit GameObject(std::string name);

    void MarkTransformDirty();
    void TellListeners();
    void RefreshActiveInHierarchy(bool notify);
    void JoinScene(Scene* scene);
    std::unique_ptr<GameObject> DetachFromParent();

    std::string name_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool surviveLoads_ = false;
    bool pendingDestroy_ = false;
    int layer_ = 0;

    // What reading and marking the world transform touch lies together, ahead of the matrix.
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    int watchers_ = 0; // while any, transform and layer changes are told to the listeners
    unsigned transformVersion_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()))
            return typed;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (T* found = object->GetComponent<T>())
            return found;
    return nullptr;
}

template <class T>
void GameObject::CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()))
            out.push_back(typed);
    for (const auto& child : children_)
        child->CollectComponents(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectComponents(out, includeInactive);
    return out;
}

} // namespace engine
