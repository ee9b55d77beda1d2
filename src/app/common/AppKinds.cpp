#include "app/common/AppKinds.h"

#include "app/common/GameKinds.h"
#include "app/common/SampleKinds.h"
#include "platform/world/EngineKinds.h"

void RegisterAppKinds() {
    engine::RegisterEngineKinds();
    RegisterGameKinds();
    RegisterSampleKinds();
}
