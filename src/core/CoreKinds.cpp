/*
 * Registers the GameContral component class under its own name.
 */
#include "core/CoreKinds.h"

#include "core/GameContral.h"
#include "platform/content/ComponentKinds.h"

void RegisterCoreKinds() {
    engine::ComponentKinds::Register<GameContral>("GameContral");
}
