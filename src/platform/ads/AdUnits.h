#pragma once

namespace engine {

// The ad unit identifiers of this build (CMake cache variables TIDETOWN_AD_UNIT_BANNER,
// TIDETOWN_AD_UNIT_INTERSTITIAL and TIDETOWN_AD_UNIT_REWARDED).
class AdUnits {
public:
    static const char* Banner();
    static const char* Interstitial();
    static const char* Rewarded();
};

} // namespace engine
