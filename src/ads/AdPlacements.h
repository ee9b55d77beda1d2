#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/Ad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The banner, interstitial and rewarded video placements over the scene's ads service. At start
// it initialises the service and loads one ad of each kind; the four public operations are
// reached from the development aids (keys B, H, I, R, the ads menu) while the scene's developer
// switch is on. A completed rewarded video is logged and grants nothing, unless a taker asked
// for it: the taker hears once whether the reward notification arrived.
class AdPlacements : public engine::Component {
public:
    static engine::Ref<AdPlacements> Instance;

    std::shared_ptr<engine::Ad> bannerView;
    std::shared_ptr<engine::Ad> interstitial;
    std::shared_ptr<engine::Ad> rewardedAd;

    // A new banner at the top, shown once it has loaded.
    void ShowBannerAdPlz();
    void HideBanner();
    // Shows what has loaded; either way a fresh ad starts loading.
    void InterstitialAdPlz();
    void ShowRewardedAdPlz();
    // The rewarded video for a taker: `done` runs once, with true only when the reward
    // notification arrived, when the video has closed or failed to show; at once with false
    // when no video has loaded or another taker is waiting.
    void ShowRewardedAdPlz(std::function<void(bool rewarded)> done);

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void EndRewardedVideo();

    std::function<void(bool)> rewardTaker_;
    bool rewardEarned_ = false;
};
