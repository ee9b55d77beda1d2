#include "core/GameKinds.h"

#include "platform/ComponentKinds.h"
#include "support/ToolManager.h"

void RegisterGameKinds() {
    using engine::ComponentKinds;

    // Support.
    ComponentKinds::Register<ToolManager>("ToolManager");
}
