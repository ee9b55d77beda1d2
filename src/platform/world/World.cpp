/*
 * Builds the engine's services, gathers plain pointers to them in one table for the scene, and
 * drives both through each frame. RunFrame passes time and input from service to service, and each
 * step relies on results of the ones before it. The setters swap a service and its table entry
 * together, and the remaining overrides answer the scene's requests to its owner.
 */
#include "platform/world/World.h"

#include <utility>

#include "platform/ads/LocalAdsService.h"
#include "platform/audio/AudioService.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/RenderWorld.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/input/GestureService.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/time/GameClock.h"
#include "platform/time/Routines.h"
#include "platform/time/SystemWallClock.h"
#include "platform/time/Tweens.h"
#include "platform/world/EngineKinds.h"

namespace engine {

// Members are built in the order the class declares them, so the services exist before services_
// takes their addresses, and services_ before the scene receives it. The pointers are matched to
// the table's fields by position: a new service must take the same place in both.
World::World()
    : clock_(std::make_unique<GameClock>()), input_(std::make_unique<Input>()),
      interface_(std::make_unique<InterfaceEvents>()),
      templates_(std::make_unique<TemplateLibrary>()), routines_(std::make_unique<Routines>()),
      tweens_(std::make_unique<Tweens>()), physics_(std::make_unique<Physics>()),
      gestures_(std::make_unique<GestureService>()), graphics_(std::make_unique<SceneGraphics>()),
      renderWorld_(std::make_unique<RenderWorld>()), haptics_(std::make_unique<RecordingHaptics>()),
      ads_(std::make_unique<LocalAdsService>()), audio_(std::make_unique<AudioService>()),
      wallClock_(std::make_unique<SystemWallClock>()),
      services_{clock_.get(),    input_.get(),       interface_.get(), templates_.get(),
                routines_.get(), tweens_.get(),      physics_.get(),   gestures_.get(),
                graphics_.get(), renderWorld_.get(), haptics_.get(),   ads_.get(),
                audio_.get(),    wallClock_.get()},
      scene_(std::make_unique<Scene>(services_, static_cast<SceneOwner&>(*this))) {
    RegisterEngineKinds();
    // Both listeners are declared before scene_ and so destroyed after it, which keeps these
    // references valid for the scene's whole life.
    scene_->AddTransformListener(*physics_);
    scene_->AddTransformListener(*renderWorld_);
}

// Defined here because destroying the unique_ptr members needs the complete service types.
World::~World() = default;

void World::SetHaptics(std::unique_ptr<HapticsService> haptics) {
    if (!haptics)
        return;
    // The assignment destroys the old service, so the table's pointer must be renewed straight
    // after it.
    haptics_ = std::move(haptics);
    services_.Haptics = haptics_.get();
}

void World::SetAds(std::unique_ptr<AdsService> ads) {
    if (!ads)
        return;
    ads_ = std::move(ads);
    services_.Ads = ads_.get();
}

void World::SetWallClock(std::unique_ptr<WallClock> wallClock) {
    if (!wallClock)
        return;
    wallClock_ = std::move(wallClock);
    services_.Calendar = wallClock_.get();
}

void World::RunFrame(float deltaSeconds) {
    Scene& scene = *scene_;
    clock_->Advance(deltaSeconds);
    // Real time keeps audio moving while game time is paused or scaled.
    audio_->Advance(clock_->RealDeltaTime());
    input_->BeginFrame();
    // Needs the snapshot just taken, and its answer keeps one press from reaching both an ad and
    // the interface or the world.
    const bool pressOnAd = AdvanceAds();
    interface_->Process(*input_, pressOnAd);
    gestures_->Process(*input_, *clock_, pressOnAd || interface_->PointerBelongsToInterface());
    scene.RunStarts();
    scene.RunUpdates(clock_->DeltaTime());
    routines_->Advance(*clock_);
    tweens_->Advance(clock_->DeltaTime());
    scene.ProcessDestroyed();
    if (!services_.Drawn)
        return;
    interface_->LayOut();
    renderWorld_->EndFrame();
}

bool World::AdvanceAds() {
    // Asked before the ad sees the press: the press that dismisses an ad still belongs to it.
    const bool onAd =
        input_->PointerPressedThisFrame() && ads_->ClaimsPoint(input_->PointerPosition());
    // The ad advances even in frames without a press, so loading and countdowns go on.
    ads_->Advance(*clock_, *input_, scene_->GetScreen());
    return onAd;
}

void World::FocusChanged(bool hasFocus) {
    audio_->SetFocus(hasFocus);
    scene_->TellFocus(hasFocus);
}

std::unique_ptr<GameObject> World::CopyObject(const GameObject& original) const {
    return ObjectCopier::Copy(original);
}

// True for any class derived from Collider, as the cast tests the object's real type.
bool World::CreatedFirst(const Component& component) const {
    return dynamic_cast<const Collider*>(&component) != nullptr;
}

} // namespace engine
