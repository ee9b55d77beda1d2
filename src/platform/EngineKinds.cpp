#include "platform/EngineKinds.h"

#include "platform/Camera.h"
#include "platform/ComponentKinds.h"

namespace engine {

void RegisterEngineKinds() {
    // Cameras.
    ComponentKinds::Register<Camera>("Camera");

    // Physics.

    // Interface.

    // Rendering.

    // Effects and pooling.

    // Services.
}

} // namespace engine
