/*
 * Registers the two ad components under the kind names they are known by.
 */
#include "ads/AdsKinds.h"

#include "ads/AdPlacements.h"
#include "ads/AdsMenu.h"
#include "platform/content/ComponentKinds.h"

void RegisterAdsKinds() {
    engine::ComponentKinds::Register<AdPlacements>("AdPlacements");
    engine::ComponentKinds::Register<AdsMenu>("AdsMenu");
}
