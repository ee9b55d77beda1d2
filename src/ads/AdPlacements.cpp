/*
 * Requests ads ahead of time, so that a show call can use what has already loaded and then replace
 * it with a fresh request. The rewarded video carries extra state: the taker is stored before the
 * show, the reward notification only sets a flag, and the close or failed-to-show notification
 * hands that flag to the taker and clears both. Notifications come in through guarded handlers,
 * attached before the ad starts loading.
 */
#include "ads/AdPlacements.h"

#include <utility>

#include "platform/ads/AdUnits.h"
#include "platform/ads/AdsService.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

engine::Ref<AdPlacements> AdPlacements::Instance;

namespace {

// A notification that does nothing once its placements are gone (the service outlives them).
template <class... Args>
std::function<void(Args...)> Guarded(AdPlacements& placements,
                                     void (AdPlacements::*handler)(Args...)) {
    engine::Ref<AdPlacements> self = &placements;
    return [self, handler](Args... args) {
        if (self)
            ((*self).*handler)(args...);
    };
}

} // namespace

void AdPlacements::Awake() {
    Object().SetSurviveSceneLoads(true);
    // Placements on an inactive object leave Instance as it was.
    if (Object().ActiveInHierarchy())
        Instance = this;
}

void AdPlacements::OnDestroy() {
    // Instance may point at other placements by now, and those must stay reachable.
    if (Instance == this)
        Instance.Reset();
}

void AdPlacements::Start() {
    // The callback is empty: the requests below follow at once and do not wait for it.
    GetScene().GetAds().Initialize([] {});
    RequestRewardedVideo();
    RequestInterstitial();
    RequestBanner();
}

void AdPlacements::Update(float /*deltaTime*/) {
    if (!GetScene().DevelopmentAids)
        return; // the keys are a development aid
    const engine::Input& input = GetScene().GetInput();
    if (input.KeyDownThisFrame(engine::Key::B))
        ShowBannerAdPlz();
    if (input.KeyDownThisFrame(engine::Key::H))
        HideBanner();
    if (input.KeyDownThisFrame(engine::Key::I))
        InterstitialAdPlz();
    if (input.KeyDownThisFrame(engine::Key::R))
        ShowRewardedAdPlz();
}

void AdPlacements::ShowBannerAdPlz() {
    RequestBanner();
}

void AdPlacements::HideBanner() {
    if (bannerView)
        bannerView->Destroy();
}

void AdPlacements::InterstitialAdPlz() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    // This comes after Show because it replaces interstitial: made first, the test above would
    // look at an ad that has only begun to load.
    RequestInterstitial();
}

void AdPlacements::ShowRewardedAdPlz() {
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    RequestRewardedVideo();
}

void AdPlacements::ShowRewardedAdPlz(std::function<void(bool rewarded)> done) {
    // There is room for one taker. Overwriting a waiting one would leave it without its answer, so
    // a second is turned away.
    const bool shows = rewardedAd && rewardedAd->IsLoaded() && !rewardTaker_;
    if (!shows) {
        ShowRewardedAdPlz();
        if (done)
            done(false);
        return;
    }
    // Taker and flag are set before the show, so that a notification raised from within it already
    // finds them.
    rewardTaker_ = std::move(done);
    rewardEarned_ = false;
    ShowRewardedAdPlz();
}

void AdPlacements::EndRewardedVideo() {
    // The taker is moved out and cleared before it is called, so it may ask for another video from
    // inside its callback without being refused as a second taker. A further end notification for
    // the same video then finds no taker to call.
    std::function<void(bool)> taker = std::move(rewardTaker_);
    rewardTaker_ = nullptr;
    if (taker)
        taker(rewardEarned_);
    rewardEarned_ = false;
}

void AdPlacements::RequestBanner() {
    bannerView = GetScene().GetAds().CreateBanner(
        engine::AdUnits::Banner(), engine::AdsService::StandardBanner, engine::BannerPosition::Top);
    bannerView->Load();
}

void AdPlacements::RequestInterstitial() {
    interstitial = GetScene().GetAds().CreateInterstitial(engine::AdUnits::Interstitial());
    interstitial->Load();
}

void AdPlacements::RequestRewardedVideo() {
    rewardedAd = GetScene().GetAds().CreateRewarded(engine::AdUnits::Rewarded());
    // The handlers go on before Load, or a notification raised while it runs would be lost.
    rewardedAd->OnLoaded = Guarded(*this, &AdPlacements::HandleRewardedAdLoaded);
    rewardedAd->OnFailedToLoad = Guarded(*this, &AdPlacements::HandleRewardedAdFailedToLoad);
    rewardedAd->OnOpening = Guarded(*this, &AdPlacements::HandleRewardedAdOpening);
    rewardedAd->OnFailedToShow = Guarded(*this, &AdPlacements::HandleRewardedAdFailedToShow);
    rewardedAd->OnEarnedReward = Guarded(*this, &AdPlacements::HandleUserEarnedReward);
    rewardedAd->OnClosed = Guarded(*this, &AdPlacements::HandleRewardedAdClosed);
    rewardedAd->Load();
}

void AdPlacements::HandleRewardedAdLoaded() {
    engine::Log::Info("HandleRewardedAdLoaded event received");
}

void AdPlacements::HandleRewardedAdFailedToLoad(const std::string& /*message*/) {}

void AdPlacements::HandleRewardedAdOpening() {
    engine::Log::Info("HandleRewardedAdOpening event received");
}

void AdPlacements::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    EndRewardedVideo();
}

void AdPlacements::HandleUserEarnedReward() {
    engine::Log::Info("Ad Completed Successfully");
    // The taker is not told yet; the answer waits until the video closes. Without a taker no flag
    // is left behind.
    if (rewardTaker_)
        rewardEarned_ = true;
}

void AdPlacements::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    EndRewardedVideo();
}
