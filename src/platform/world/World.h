#pragma once

#include <memory>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneOwner.h"
#include "platform/scene/SceneServices.h"

namespace engine {

// Owns the engine's services and the scene that hands them to its components, and runs the
// frame. Making a World registers the engine's component kinds; the game's are the host's
// business. Components reach every service from their scene, as before: the World is for
// whoever makes the scene (a host, a test) and replaces a platform service.
//
// scene.Step(dt) (or the world's) runs, in this order:
//   1. the clock advances (game time scaled and pausable, real time not); audio advances in
//      real time;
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
// Steps 8 and 9 are for the renderer: a world nobody draws leaves them out.
//
// The scene goes first when the world goes (its last components still reach the services).
class World final : private SceneOwner {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& GetScene() { return *scene_; }
    const Scene& GetScene() const { return *scene_; }

    // The frame, as Scene::Step runs it.
    void Step(float deltaSeconds) { RunFrame(deltaSeconds); }

    // Platform services a host replaces before the first frame; a null one is refused (the
    // service in place stays).
    void SetHaptics(std::unique_ptr<HapticsService> haptics);
    void SetAds(std::unique_ptr<AdsService> ads);
    // The calendar clock (default: the system's); tests set a fake one.
    void SetWallClock(std::unique_ptr<WallClock> wallClock);
    // No renderer will read this world (a tool's headless game): frames leave out what only
    // drawing needs. The interface is still laid out where it is used, at the frame's input
    // step and wherever it is asked what lies under a point.
    void LeaveUndrawn() { services_.Drawn = false; }

private:
    void RunFrame(float deltaSeconds) override;
    void FocusChanged(bool hasFocus) override;
    std::unique_ptr<GameObject> CopyObject(const GameObject& original) const override;
    bool CreatedFirst(const Component& component) const override;
    // Returns whether a press of this frame went down on an ad.
    bool AdvanceAds();

    std::unique_ptr<GameClock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InterfaceEvents> interface_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<GestureService> gestures_;
    std::unique_ptr<SceneGraphics> graphics_;
    std::unique_ptr<RenderWorld> renderWorld_;
    std::unique_ptr<HapticsService> haptics_;
    std::unique_ptr<AdsService> ads_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<WallClock> wallClock_;
    SceneServices services_;
    std::unique_ptr<Scene> scene_; // last: torn down first
};

} // namespace engine
