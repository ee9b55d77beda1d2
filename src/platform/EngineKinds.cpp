#include "platform/EngineKinds.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/ComponentKinds.h"
#include "platform/SphereCollider.h"

namespace engine {

void RegisterEngineKinds() {
    // Cameras.
    ComponentKinds::Register<Camera>("Camera");

    // Physics.
    ComponentKinds::Register<BoxCollider>("BoxCollider");
    ComponentKinds::Register<SphereCollider>("SphereCollider");

    // Interface.

    // Rendering.

    // Effects and pooling.

    // Services.
}

} // namespace engine
