#include "app/common/AppKinds.h"

#include "app/common/SampleKinds.h"
#include "core/GameKinds.h"
#include "platform/content/EngineKinds.h"

void RegisterAppKinds() {
    engine::RegisterEngineKinds();
    RegisterGameKinds();
    RegisterSampleKinds();
}
