#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ads/Ad.h"
#include "platform/ads/AdOverlay.h"
#include "platform/scene/Action.h"
#include "platform/scene/Ref.h"

namespace engine {

class GameClock;
class Input;
struct ScreenInfo;

// The mobile ads service as the game sees it: initialise, then make banners, interstitials
// and rewarded videos and load, show or destroy them through their Ad handles.
class AdsService : public Tracked {
public:
    // The standard banner, in points.
    static constexpr glm::ivec2 StandardBanner{320, 50};

    // onComplete runs inside a later frame step.
    virtual void Initialize(Action onComplete) = 0;

    std::shared_ptr<Ad> CreateBanner(std::string unitId, glm::ivec2 size, BannerPosition position);
    std::shared_ptr<Ad> CreateInterstitial(std::string unitId);
    std::shared_ptr<Ad> CreateRewarded(std::string unitId);

    // Once per frame step, right after the input snapshot: loading, countdowns, the player's
    // dismissal and the notifications happen here.
    virtual void Advance(const GameClock& clock, const Input& input, const ScreenInfo& screen);
    // What the service draws over the game, bottom first. None for a service that draws
    // through the platform itself.
    std::vector<AdOverlay> Overlays() const;
    // The same, written over what out holds: a renderer asking every frame allocates nothing.
    virtual void CollectOverlays(std::vector<AdOverlay>& out) const { out.clear(); }
    // Where a banner sits on the screen, in pixels, from the moment it starts loading until it is
    // destroyed or fails to load (so the game can leave room for it at once); empty otherwise.
    virtual ScreenRect BannerArea(const Ad& /*banner*/) const { return {}; }
    // Whether a pointer going down at this screen point lands on an ad rather than the game.
    virtual bool ClaimsPoint(glm::vec2 /*screen*/) const { return false; }

protected:
    friend class Ad;

    virtual void Load(Ad& ad) = 0;
    virtual void Show(Ad& ad) = 0;
    virtual void Destroy(Ad& ad) = 0;

    static void SetState(Ad& ad, AdState state) { ad.state_ = state; }
};

} // namespace engine
