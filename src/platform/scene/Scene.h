#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ScreenInfo.h"

namespace engine {

// The scene's services; include the header of each one used.
class AdsService;
class AudioService;
class Camera;
class GameClock;
class GestureService;
class HapticsService;
class WallClock;
class Input;
class InterfaceEvents;
class Physics;
class Routines;
class SceneGraphics;
class RenderWorld;
class TemplateLibrary;
class TransformListener;
class Tweens;

// Owns every live object and component, and runs the frame step.
//
// Step(dt) runs, in this order:
//   1. the clock advances (game time scaled and pausable, real time not);
//   2. the input snapshot is taken; the ads service advances (loads finish, an ad on screen
//      counts down or is dismissed, its notifications run); the interface lays itself out and
//      handles the primary pointer (presses reach click receivers: button press handlers run
//      here); then the gesture service reports touch-starts and taps on the world, none for a
//      press that went down on the interface or an ad;
//   3. start steps of components created since the last frame (once each, before their first
//      update);
//   4. updates of started, enabled, active components in creation order;
//   5. timed routines that are due, in deadline order;
//   6. tweens advance, then the completions of those that ended run;
//   7. deferred destruction: objects and components destroyed during the frame are torn down
//      (OnDisable, OnDestroy) and freed; weak references to them read empty from then on;
//   8. the interface lays itself out again (screen canvases placed over the screen, every
//      rectangle in line with its parent, each canvas's elements listed in drawing order), so
//      what the renderer reads is the frame as it ended;
//   9. the render world ends its frame: the meshes that changed are read again, and their
//      changes are what the renderer draws anew.

class Scene {
public:
    Scene();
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

    // --- the frame
    void Step(float deltaSeconds);
    void NotifyFocus(bool hasFocus);
    void NotifyQuit();

    GameClock& Clock() { return *clock_; }
    const GameClock& Clock() const { return *clock_; }
    Input& GetInput() { return *input_; }
    const Input& GetInput() const { return *input_; }
    InterfaceEvents& GetInterface() { return *interface_; }
    const InterfaceEvents& GetInterface() const { return *interface_; }
    ScreenInfo& GetScreen() { return screen_; }
    const ScreenInfo& GetScreen() const { return screen_; }
    TemplateLibrary& Templates() { return *templates_; }
    const TemplateLibrary& Templates() const { return *templates_; }
    Routines& GetRoutines() { return *routines_; }
    Tweens& GetTweens() { return *tweens_; }
    Physics& GetPhysics() { return *physics_; }
    GestureService& GetGestures() { return *gestures_; }
    // Platform services: the host may replace them before the first frame. Headless defaults:
    // haptics and audio that record, our local ads service. Audio is advanced in real time
    // right after the clock and holds while the application has lost focus.
    HapticsService& GetHaptics() { return *haptics_; }
    void SetHaptics(std::unique_ptr<HapticsService> haptics);
    AudioService& GetAudio() { return *audio_; }
    const AudioService& GetAudio() const { return *audio_; }
    AdsService& GetAds() { return *ads_; }
    const AdsService& GetAds() const { return *ads_; }
    void SetAds(std::unique_ptr<AdsService> ads);
    // The host's developer switch: the game offers its development aids only while it is on.
    bool DevelopmentAids = false;
    // The calendar clock (default: the system's); tests set a fake one.
    const WallClock& GetWallClock() const { return *wallClock_; }
    void SetWallClock(std::unique_ptr<WallClock> wallClock);
    // What there is to draw, kept by the drawable components themselves.
    SceneGraphics& Graphics() { return *graphics_; }
    const SceneGraphics& Graphics() const { return *graphics_; }
    // The meshes as the renderer reads them, kept by the meshes and the transform notices.
    RenderWorld& GetRenderWorld() { return *renderWorld_; }
    const RenderWorld& GetRenderWorld() const { return *renderWorld_; }

    // Told of every change of a watched object's transform or layer (GameObject::Watch), in the
    // order they were added. A listener must outlive the scene or be removed first.
    void AddTransformListener(TransformListener& listener);
    void RemoveTransformListener(TransformListener& listener);
    const std::vector<TransformListener*>& TransformListeners() const { return listeners_; }

    // Read by the host; 0 means "as fast as vsync allows".
    int TargetFrameRate = 60;

    // Cameras that are active and enabled, in creation order.
    const std::vector<Camera*>& ActiveCameras() const;

    // Live components (for tools and tests).
    std::size_t ComponentCount() const { return componentCount_; }

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void ActivateTree(GameObject& root);
    void ActivatePass(GameObject& root, bool collidersOnly);
    void AwakeAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    // Returns whether a press of this frame went down on an ad.
    bool AdvanceAds();
    void RunStarts();
    void RunUpdates(float deltaTime);
    void ProcessDestroyed();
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

    std::unique_ptr<GameClock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InterfaceEvents> interface_;
    ScreenInfo screen_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<GestureService> gestures_;
    std::unique_ptr<SceneGraphics> graphics_;
    std::unique_ptr<RenderWorld> renderWorld_;
    std::vector<TransformListener*> listeners_;
    std::unique_ptr<HapticsService> haptics_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<WallClock> wallClock_;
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
