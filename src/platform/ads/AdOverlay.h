#pragma once

#include <string>

#include "platform/ads/Ad.h"
#include "platform/interface/ScreenRect.h"

namespace engine {

// An ad drawn over the game, as the renderer needs it.
struct AdOverlay {
    AdKind Kind = AdKind::Banner;
    std::string UnitId;
    ScreenRect Rect;
    // Interstitials and rewarded videos: a press inside closes the ad.
    bool HasClose = false;
    ScreenRect CloseRect;
    // Rewarded videos: seconds until the reward is earned (0 once it has been).
    float SecondsLeft = 0.0f;
};

} // namespace engine
