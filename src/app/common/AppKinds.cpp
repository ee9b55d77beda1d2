#include "app/common/AppKinds.h"

#include "app/common/GameKinds.h"
#include "app/common/SampleKinds.h"
#include "platform/kinds/EngineKinds.h"

void RegisterAppKinds() {
    engine::RegisterEngineKinds();
    RegisterGameKinds();
    RegisterSampleKinds();
}
