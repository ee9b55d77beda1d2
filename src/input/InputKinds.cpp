/*
 * Registers two components with the engine, each under its own class name as the key.
 */
#include "input/InputKinds.h"

#include "input/CameraControl.h"
#include "input/HomeView.h"
#include "platform/content/ComponentKinds.h"

void RegisterInputKinds() {
    engine::ComponentKinds::Register<CameraControl>("CameraControl");
    engine::ComponentKinds::Register<HomeView>("HomeView");
}
