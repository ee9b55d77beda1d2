/*
 * Drives components through creation, enabling, start, updates and destruction, while owning the
 * root objects. Adding trees wakes and enables their components at once and queues their start
 * steps; a later RunStarts sets the started flag, which lets RunUpdates call them. Destroy
 * requests wait in queues until ProcessDestroyed tears the targets down and frees them. Flags on
 * each component guard every transition, and are set before the callback runs, so callbacks may
 * re-enter the scene. Components also store their slot numbers in the scene's two lists, so
 * removal blanks a slot and only CompactComponents moves entries.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/scene/Prefetch.h"
#include "platform/services/Log.h"

namespace engine {

namespace {
// Marks a component that holds no slot in a list, which makes a second unregister or drop
// harmless.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}

Scene::Scene(const SceneServices& services, SceneOwner& owner)
    : services_(services), owner_(owner) {}

void Scene::AddTransformListener(TransformListener& listener) {
    listeners_.push_back(&listener);
}

void Scene::RemoveTransformListener(TransformListener& listener) {
    std::erase(listeners_, &listener);
}

Scene::~Scene() {
    // From here on Destroy requests are ignored and AwakeAndEnable does nothing, so objects added
    // by an OnDestroy never wake.
    tearingDown_ = true;
    // Indexed: an OnDestroy may still add roots (a copy, an effect); they are torn down too.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        TearDown(*roots_[i]);
    // Freed only after every tree is torn down, so an OnDestroy can still reach objects in other
    // roots.
    roots_.clear();
}

// --- building

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = GameObject::CreateDetached(std::move(name));
    if (parent)
        return parent->AddChild(std::move(object));
    return AddRoot(std::move(object));
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(root));
    AddRoots(std::move(roots));
    return ref;
}

void Scene::AddRoots(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        assert(root && !root->Parent() && !root->GetScene());
        added.push_back(root.get());
        // The whole batch joins the scene and is stored before any Awake runs, so a creation step
        // can find roots that come later in the batch.
        root->JoinScene(this);
        roots_.push_back(std::move(root));
    }
    // The pass is the outer loop: colliders of all roots wake before other components of any root.
    // Calling ActivateTree per root would finish the first tree before the second one's colliders
    // exist.
    for (const bool collidersOnly : {true, false})
        for (GameObject* root : added)
            if (root->IsAlive() && root->ActiveInHierarchy())
                ActivatePass(*root, collidersOnly);
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = owner_.CopyObject(original);
    if (parent)
        return parent->AddChild(std::move(copy));
    return AddRoot(std::move(copy));
}

// Creation and on-enable for every component of an active tree, in hierarchy order. The
// tree's colliders come first, so creation steps can already query the whole tree.
void Scene::ActivateTree(GameObject& root) {
    ActivatePass(root, true);
    ActivatePass(root, false);
}

// The second pass meets the colliders again, but their awakened_ and enabledCalled_ flags turn
// that visit into nothing. Loops go by index because a callback may add components or children,
// and the active state is read again for each component because an earlier callback may have
// switched the object off.
void Scene::ActivatePass(GameObject& root, bool collidersOnly) {
    for (std::size_t i = 0; i < root.components_.size(); ++i)
        if (root.ActiveInHierarchy() &&
            (!collidersOnly || owner_.CreatedFirst(*root.components_[i])))
            AwakeAndEnable(*root.components_[i]);
    for (std::size_t i = 0; i < root.children_.size(); ++i)
        if (root.children_[i]->ActiveInHierarchy())
            ActivatePass(*root.children_[i], collidersOnly);
}

void Scene::AwakeAndEnable(Component& component) {
    if (component.destroying_ || tearingDown_)
        return;
    if (!component.awakened_) {
        component.awakened_ = true;
        // Queued before Awake, so a component that Awake itself creates starts after this one.
        QueueStart(component);
        component.Awake();
    }
    EnableComponent(component);
}

void Scene::EnableComponent(Component& component) {
    if (component.enabledCalled_ || !component.enabled_ || !component.awakened_ ||
        component.destroying_ || !component.object_->ActiveInHierarchy())
        return;
    // Set before OnEnable, so switching the component off inside that callback still gets its
    // matching OnDisable.
    component.enabledCalled_ = true;
    RefreshUpdater(component);
    // Does nothing right after waking, when the component is already queued. It matters for one
    // that RunStarts dropped while it was switched off.
    QueueStart(component);
    component.OnEnable();
}

void Scene::QueueStart(Component& component) {
    if (component.started_ || component.startQueued_)
        return;
    component.startQueued_ = true;
    startQueue_.emplace_back(&component);
}

void Scene::DisableComponent(Component& component) {
    if (!component.enabledCalled_)
        return;
    component.enabledCalled_ = false;
    RefreshUpdater(component);
    component.OnDisable();
}

// Slots are the list sizes before the push, so each component can later be removed without a
// search.
void Scene::RegisterComponent(Component& component) {
    component.updateSlot_ = components_.size();
    components_.push_back(&component);
    ++componentCount_;
    component.updaterSlot_ = updaters_.size();
    updaters_.push_back({&component, false});
    RefreshUpdater(component);
    ++updaterCount_;
}

void Scene::UnregisterComponent(Component& component) {
    if (component.updateSlot_ == kNoSlot)
        return;
    components_[component.updateSlot_] = nullptr;
    component.updateSlot_ = kNoSlot;
    --componentCount_;
    DropUpdater(component);
}

void Scene::DropUpdater(Component& component) {
    if (component.updaterSlot_ == kNoSlot)
        return;
    // Blanked, not erased: erasing would shift the slots stored in later components and upset a
    // RunUpdates loop in progress.
    updaters_[component.updaterSlot_] = {};
    component.updaterSlot_ = kNoSlot;
    --updaterCount_;
}

// Must follow every change to started_, enabledCalled_ or destroying_, since RunUpdates trusts the
// stored flag without looking at the component.
void Scene::RefreshUpdater(const Component& component) {
    if (component.updaterSlot_ != kNoSlot)
        updaters_[component.updaterSlot_].Runs =
            component.started_ && component.enabledCalled_ && !component.destroying_;
}

// --- destruction

void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy_ || tearingDown_)
        return;
    if (object.GetScene() != this)
        return Log::Error("cannot destroy \"" + object.Path() + "\": it is not in this scene");
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

// A component may be queued twice, as destroying_ is set only at teardown. Once the first entry
// frees it, the second reads as empty and is skipped.
void Scene::Destroy(Component& component) {
    if (component.destroying_ || tearingDown_)
        return;
    if (!component.InScene() || &component.GetScene() != this)
        return Log::Error("cannot destroy a component that is not in this scene");
    destroyComponentQueue_.emplace_back(&component);
}

// Destroy only queues, so roots_ keeps its size during this loop.
void Scene::UnloadScene() {
    for (auto& root : roots_)
        if (!root->SurvivesSceneLoads())
            Destroy(*root);
}

void Scene::TearDownComponent(Component& component) {
    if (component.destroying_)
        return;
    // Set first, so a callback can neither re-enable the component nor tear it down again.
    // OnDisable then comes before OnDestroy, and a component that never woke gets no OnDestroy.
    component.destroying_ = true;
    RefreshUpdater(component);
    DisableComponent(component);
    if (component.awakened_)
        component.OnDestroy();
    UnregisterComponent(component);
}

// Runs the callbacks, parent before children, and frees nothing. Repeating it on a subtree is
// harmless because finished components return early.
void Scene::TearDown(GameObject& object) {
    object.pendingDestroy_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        TearDownComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        TearDown(*object.children_[i]);
}

void Scene::ProcessDestroyed() {
    // OnDestroy may destroy more; keep going until both queues are empty.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Taken out whole, so requests made by callbacks land in the emptied member and are
        // handled by the next round.
        auto components = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            if (!component)
                continue;
            TearDownComponent(*component);
            auto& owned = component->object_->components_;
            const auto it = std::find_if(owned.begin(), owned.end(), [component](const auto& c) {
                return c.get() == component;
            });
            if (it != owned.end())
                owned.erase(it);
        }

        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // All queued objects are torn down before any is freed. If a parent and its child are both
        // queued, freeing the parent frees the child too, and the child's reference then reads as
        // empty.
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* object = ref.Get())
                TearDown(*object);
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* object = ref.Get())
                object->DetachFromParent(); // the returned owner frees the tree here
    }
    // Runs once the queues are empty and outside the update loop, where moving slots would skip or
    // repeat components.
    CompactComponents();
}

// Closes the gaps once a list has at least 64 slots and half or more are empty: with 100 slots, 50
// live ones trigger it and 51 do not. Order is kept, and writing in place works because next never
// passes the slot being read.
void Scene::CompactComponents() {
    if (components_.size() >= 64 && componentCount_ * 2 <= components_.size()) {
        std::size_t next = 0;
        for (Component* component : components_)
            if (component) {
                component->updateSlot_ = next;
                components_[next++] = component;
            }
        components_.resize(next);
    }
    if (updaters_.size() >= 64 && updaterCount_ * 2 <= updaters_.size()) {
        std::size_t next = 0;
        for (const Updater updater : updaters_)
            if (updater.Target) {
                updater.Target->updaterSlot_ = next;
                updaters_[next++] = updater;
            }
        updaters_.resize(next);
    }
}

// --- lookups

GameObject* Scene::GetRoot(int index) {
    // The const overload does the work; as_const selects it, as this function would otherwise call
    // itself. The cast is sound because the scene here is not const.
    return const_cast<GameObject*>(std::as_const(*this).GetRoot(index));
}

const GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount())
        return nullptr;
    return roots_[index].get();
}

GameObject* Scene::Find(std::string_view path) {
    return const_cast<GameObject*>(std::as_const(*this).Find(path));
}

const GameObject* Scene::Find(std::string_view path) const {
    // "/Map/Cube/Top" loses its leading slash, then splits into root name "Map" and rest
    // "Cube/Top". Roots may share a name, so a failed search in one moves on to the next.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots_)
        if (root->Name() == rootName)
            if (const GameObject* found = std::as_const(*root).Find(rest))
                return found;
    return nullptr;
}

// --- the frame

void Scene::Step(float deltaSeconds) {
    owner_.RunFrame(deltaSeconds);
}

void Scene::RunStarts() {
    // Components queued by a Start wait for the next call instead of extending this one.
    auto pending = std::move(startQueue_);
    startQueue_.clear();
    for (const Ref<Component>& ref : pending) {
        Component* component = ref.Get();
        if (!component)
            continue;
        component->startQueued_ = false;
        // One not active and enabled leaves the queue until it is enabled: pooled copies waiting
        // switched off would otherwise be looked at again every frame.
        if (component->started_ || component->destroying_ || !component->enabledCalled_)
            continue;
        // Set before Start, so the component cannot be queued again from inside it.
        component->started_ = true;
        RefreshUpdater(*component);
        component->Start();
    }
}

void Scene::RunUpdates(float deltaTime) {
    // Counted once: components made during the updates first update next frame.
    const std::size_t count = updaters_.size();
    constexpr std::size_t kAhead = 8; // components live apart on the heap: fetch early
    for (std::size_t i = 0; i < count; ++i) {
        // With 20 slots, slot 0 fetches slot 8 and slot 11 fetches slot 19; from slot 12 on there
        // is nothing left to fetch.
        if (i + kAhead < count && updaters_[i + kAhead].Runs)
            Prefetch(updaters_[i + kAhead].Target);
        // Runs already means awake, enabled, active in the hierarchy and started: the loop reads
        // only the components it calls.
        if (!updaters_[i].Runs)
            continue;
        Component* component = updaters_[i].Target;
        // The pointer stays usable after the call, since a Destroy made during the update is only
        // queued.
        component->Update(deltaTime);
        if (!component->updates_)
            DropUpdater(*component);
    }
}

void Scene::NotifyFocus(bool hasFocus) {
    owner_.FocusChanged(hasFocus);
}

// Walks all components, not just the updating ones, so disabled ones are told too as long as they
// have woken. Components added by a handler are past the fixed count and miss this notice.
void Scene::TellFocus(bool hasFocus) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = components_[i];
            component && component->awakened_ && !component->destroying_)
            component->OnApplicationFocus(hasFocus);
}

void Scene::NotifyQuit() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = components_[i];
            component && component->awakened_ && !component->destroying_)
            component->OnApplicationQuit();
}

} // namespace engine
