#pragma once

#include <memory>
#include <string>

#include "platform/ads/Ad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The banner, interstitial and rewarded video placements over the scene's ads service. At start
// it initialises the service and loads one ad of each kind; the four public operations are the
// game's entry points (keys B, H, I, R on the desktop, the ads menu on a phone). A completed
// rewarded video is only logged: it grants nothing.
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
};
