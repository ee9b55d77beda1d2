#include "core/GameKinds.h"

#include "platform/ComponentKinds.h"
#include "support/ToolManager.h"
#include "ui/UIRoot.h"

void RegisterGameKinds() {
    using engine::ComponentKinds;

    // Interface.
    ComponentKinds::Register<UIRoot>("UIRoot");

    // Support.
    ComponentKinds::Register<ToolManager>("ToolManager");
}
