/*
 * Returns the ad unit identifiers, which preprocessor macros fix when the program is built.
 */
#include "platform/ads/AdUnits.h"

namespace engine {

const char* AdUnits::Banner() {
    return TIDETOWN_AD_UNIT_BANNER;
}

const char* AdUnits::Interstitial() {
    return TIDETOWN_AD_UNIT_INTERSTITIAL;
}

const char* AdUnits::Rewarded() {
    return TIDETOWN_AD_UNIT_REWARDED;
}

} // namespace engine
