#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneOwner.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/ScreenInfo.h"

namespace engine {

// The services are declared by SceneServices.h; include the header of each one used.
class TransformListener;
class World;

// Owns every live object and component: the tree, and the queues of its lifecycle (starts to
// run, objects and components to destroy). A scene lives in a World (platform/world/World.h),
// which owns the services the scene hands its components and runs the frame step; Step here
// runs the world's whole frame, in the order World.h states. The scene's own steps in it are
// the start steps, the updates and the deferred destruction.
class Scene {
public:
    // Made by a World, which owns the services and outlives the scene.
    Scene(const SceneServices& services, SceneOwner& owner);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- building the scene
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Adds detached trees as roots, then runs creation (and on-enable) for all of them, so every
    // component of the batch is created before any of their start steps. The batch's colliders
    // are created first, so creation steps can query the physics of the whole batch.
    void AddRoots(std::vector<std::unique_ptr<GameObject>> roots);
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    // Deep copy of an object (a template or a live object) with the stored fields of its
    // components; the copy keeps the original's local placement under its new parent. The copy's
    // components are created before this returns.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Deferred to the end of the frame step. Anything outside this scene (a template, a tree not
    // yet added) is refused with an error line.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys every root that does not survive scene loads (deferred like Destroy).
    void UnloadScene();

    // --- lookups
    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index);
    const GameObject* GetRoot(int index) const;
    // A scene-wide path: a root's name, then a child path ("Map/Cube").
    GameObject* Find(std::string_view path);
    const GameObject* Find(std::string_view path) const;
    // The first active component of a kind among the loaded objects, in hierarchy order.
    template <class T> T* FindFirst() const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;

    // --- the frame (run by the world that owns the scene)
    void Step(float deltaSeconds);
    void NotifyFocus(bool hasFocus);
    void NotifyQuit();

    // --- the services, owned by the world
    GameClock& Clock() { return *services_.Clock; }
    const GameClock& Clock() const { return *services_.Clock; }
    Input& GetInput() { return *services_.InputState; }
    const Input& GetInput() const { return *services_.InputState; }
    InterfaceEvents& GetInterface() { return *services_.Interface; }
    const InterfaceEvents& GetInterface() const { return *services_.Interface; }
    ScreenInfo& GetScreen() { return screen_; }
    const ScreenInfo& GetScreen() const { return screen_; }
    TemplateLibrary& Templates() { return *services_.Templates; }
    const TemplateLibrary& Templates() const { return *services_.Templates; }
    Routines& GetRoutines() { return *services_.RoutineList; }
    Tweens& GetTweens() { return *services_.TweenList; }
    Physics& GetPhysics() { return *services_.PhysicsWorld; }
    GestureService& GetGestures() { return *services_.Gestures; }
    // Platform services: the host may replace them through the world before the first frame.
    // Headless defaults: haptics and audio that record, our local ads service. Audio is advanced
    // in real time right after the clock and holds while the application has lost focus.
    HapticsService& GetHaptics() { return *services_.Haptics; }
    AudioService& GetAudio() { return *services_.Audio; }
    const AudioService& GetAudio() const { return *services_.Audio; }
    AdsService& GetAds() { return *services_.Ads; }
    const AdsService& GetAds() const { return *services_.Ads; }
    // The host's developer switch: the game offers its development aids only while it is on.
    bool DevelopmentAids = false;
    // The calendar clock (default: the system's); tests set a fake one through the world.
    const WallClock& GetWallClock() const { return *services_.Calendar; }
    // What there is to draw, kept by the drawable components themselves.
    SceneGraphics& Graphics() { return *services_.Graphics; }
    const SceneGraphics& Graphics() const { return *services_.Graphics; }
    // The meshes as the renderer reads them, kept by the meshes and the transform notices.
    RenderWorld& GetRenderWorld() { return *services_.Render; }
    const RenderWorld& GetRenderWorld() const { return *services_.Render; }
    // False in a world nobody draws (World::LeaveUndrawn): what only shows may be left out.
    bool Drawn() const { return services_.Drawn; }

    // Told of every change of a watched object's transform or layer (GameObject::Watch), in the
    // order they were added. A listener must outlive the scene or be removed first.
    void AddTransformListener(TransformListener& listener);
    void RemoveTransformListener(TransformListener& listener);
    const std::vector<TransformListener*>& TransformListeners() const { return listeners_; }

    // Read by the host; 0 means "as fast as vsync allows".
    int TargetFrameRate = 60;

    // Live components (for tools and tests).
    std::size_t ComponentCount() const { return componentCount_; }

private:
    friend class GameObject;
    friend class Component;
    friend class World; // runs the scene's own frame steps

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void ActivateTree(GameObject& root);
    void ActivatePass(GameObject& root, bool collidersOnly);
    void AwakeAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    void RunUpdates(float deltaTime);
    void ProcessDestroyed();
    void TellFocus(bool hasFocus);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void DropUpdater(Component& component);
    void RefreshUpdater(const Component& component);
    void CompactComponents();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_; // creation order; destroyed slots are null
    std::size_t componentCount_ = 0;
    // The components whose kind has an Update of its own, in creation order; a frame walks only
    // these, so plain data components cost nothing per frame. Dropped slots are null. Runs
    // mirrors started, enabled and not being destroyed, so that the many switched-off ones
    // (pooled copies, hidden labels) are passed over without reading their memory.
    struct Updater {
        Component* Target = nullptr;
        bool Runs = false;
    };
    std::vector<Updater> updaters_;
    std::size_t updaterCount_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    bool tearingDown_ = false;

    const SceneServices& services_;
    SceneOwner& owner_;
    ScreenInfo screen_;
    std::vector<TransformListener*> listeners_;
};

template <class T> T* Scene::FindFirst() const {
    for (const auto& root : roots_)
        if (T* found = root->GetComponentInChildren<T>(false))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : roots_)
        root->CollectComponents(out, includeInactive);
    return out;
}

} // namespace engine
