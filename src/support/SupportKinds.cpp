/*
 * Registers the support components with engine::ComponentKinds in one call, each under a string
 * spelled like its class; renaming a class leaves that string unchanged.
 */
#include "support/SupportKinds.h"

#include "platform/content/ComponentKinds.h"
#include "support/ParticleDestroySelf.h"
#include "support/PrefabContral.h"
#include "support/ToolManager.h"
#include "support/VFX.h"

void RegisterSupportKinds() {
    engine::ComponentKinds::Register<ToolManager>("ToolManager");
    engine::ComponentKinds::Register<PrefabContral>("PrefabContral");
    engine::ComponentKinds::Register<VFX>("VFX");
    engine::ComponentKinds::Register<ParticleDestroySelf>("ParticleDestroySelf");
}
