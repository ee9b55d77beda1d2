/*
 * Makes the ad handles for the concrete services and returns the overlay list by value. A new ad
 * is only a description in the Created state; nothing loads until its Load is called.
 */
#include "platform/ads/AdsService.h"

namespace engine {

std::shared_ptr<Ad> AdsService::CreateBanner(std::string unitId, glm::ivec2 size,
                                             BannerPosition position) {
    return std::make_shared<Ad>(*this, AdKind::Banner, std::move(unitId), size, position);
}

std::shared_ptr<Ad> AdsService::CreateInterstitial(std::string unitId) {
    // Only banners use size and position, so these two values are fillers.
    return std::make_shared<Ad>(*this, AdKind::Interstitial, std::move(unitId), glm::ivec2(0),
                                BannerPosition::Top);
}

std::shared_ptr<Ad> AdsService::CreateRewarded(std::string unitId) {
    return std::make_shared<Ad>(*this, AdKind::Rewarded, std::move(unitId), glm::ivec2(0),
                                BannerPosition::Top);
}

std::vector<AdOverlay> AdsService::Overlays() const {
    // The virtual CollectOverlays fills the list, so a derived service overrides that one alone.
    std::vector<AdOverlay> out;
    CollectOverlays(out);
    return out;
}

void AdsService::Advance(const GameClock& /*clock*/, const Input& /*input*/,
                         const ScreenInfo& /*screen*/) {}

} // namespace engine
