#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/scene/ScreenInfo.h"

namespace engine {

// Our own ads service for machines without one: it behaves like the platform's from the
// game's side. Loading takes LoadSeconds of real time and fails while Offline. A shown
// interstitial covers the screen until the player presses its close control (or Escape); a
// rewarded video also covers the screen and counts down RewardSeconds of real time, then
// earns its reward, and closes like the interstitial (closed early it earns nothing). A loaded
// banner sits at its edge of the screen's safe area, centred, until it is destroyed; on a safe
// area narrower than the banner it shrinks to the safe width, keeping its shape. Banners and the
// close control are measured in points, scaled to pixels by the screen's density.
//
// Ads live outside the game's time: loading and the countdown run in real time, unaffected by
// pausing or scaling the game.
class LocalAdsService : public AdsService {
public:
    float LoadSeconds = 1.0f;
    float RewardSeconds = 5.0f;
    bool Offline = false;

    static constexpr float CloseSizePoints = 64.0f;
    static constexpr float CloseMarginPoints = 16.0f;

    void Initialize(Action onComplete) override;
    bool Initialized() const { return initialized_; }

    void Advance(const GameClock& clock, const Input& input, const ScreenInfo& screen) override;
    void CollectOverlays(std::vector<AdOverlay>& out) const override;
    bool ClaimsPoint(glm::vec2 screen) const override;
    ScreenRect BannerArea(const Ad& banner) const override;

    // The interstitial or rewarded video on screen, or null.
    const Ad* Showing() const { return showing_.get(); }

protected:
    void Load(Ad& ad) override;
    void Show(Ad& ad) override;
    void Destroy(Ad& ad) override;

private:
    struct Loading {
        std::shared_ptr<Ad> Target;
        double DueRealTime = 0.0;
    };

    void FinishLoads();
    void CountDown(float realDeltaTime);
    void HandleDismissal(const Input& input);
    // Runs call on the ad at the end of this Advance or the next one.
    void Queue(Ad& ad, std::function<void(Ad&)> call);
    void Deliver();
    ScreenRect BannerRect(const Ad& banner) const;
    ScreenRect CloseRect() const;
    void WriteOverlay(AdOverlay& overlay, const Ad& ad, ScreenRect rect, float secondsLeft) const;

    // The service keeps the ads it works on alive, as the platform would.
    std::vector<Loading> loading_;
    std::vector<std::shared_ptr<Ad>> banners_; // loaded, on screen
    std::shared_ptr<Ad> showing_;
    float secondsLeft_ = 0.0f;
    bool rewardEarned_ = false;
    bool initialized_ = false;
    double now_ = 0.0;
    ScreenInfo screen_;
    std::vector<Action> queued_; // delivered at the end of the next Advance
};

} // namespace engine
