/*
 * Runs the engine, game and sample registrations in turn, in one call.
 */
#include "app/AppKinds.h"

#include "app/SampleKinds.h"
#include "core/GameKinds.h"
#include "platform/content/EngineKinds.h"

void RegisterAppKinds() {
    engine::RegisterEngineKinds();
    RegisterGameKinds();
    RegisterSampleKinds();
}
