/*
 * Registers the game's component kinds first, then the sample's.
 */
#include "app/common/AppKinds.h"

#include "app/common/GameKinds.h"
#include "app/common/SampleKinds.h"

void RegisterAppKinds() {
    RegisterGameKinds();
    RegisterSampleKinds();
}
