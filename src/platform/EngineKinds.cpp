/*
 * Registers the engine's own component types with ComponentKinds, grouped by area, each under a
 * text name that matches its class name. The component headers are included so that the types can
 * be used as template arguments.
 */
#include "platform/EngineKinds.h"

#include "platform/BoxCollider.h"
#include "platform/ButtonWidget.h"
#include "platform/Camera.h"
#include "platform/ComponentKinds.h"
#include "platform/ImageWidget.h"
#include "platform/InterfaceCanvas.h"
#include "platform/InterfaceRect.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleEffect.h"
#include "platform/SliderWidget.h"
#include "platform/SphereCollider.h"
#include "platform/TextWidget.h"
#include "platform/TouchCamera.h"
#include "platform/TouchCameraFocus.h"

namespace engine {

// The text name is written out separately from the type, so renaming a class leaves its registered
// name as it was, while editing the string changes the name the kind is registered under. A new
// engine component needs both its header above and a line here.
void RegisterEngineKinds() {
    // Cameras.
    ComponentKinds::Register<Camera>("Camera");
    ComponentKinds::Register<TouchCamera>("TouchCamera");
    ComponentKinds::Register<TouchCameraFocus>("TouchCameraFocus");

    // Physics.
    ComponentKinds::Register<BoxCollider>("BoxCollider");
    ComponentKinds::Register<SphereCollider>("SphereCollider");

    // Interface.
    ComponentKinds::Register<InterfaceRect>("InterfaceRect");
    ComponentKinds::Register<InterfaceCanvas>("InterfaceCanvas");
    ComponentKinds::Register<TextWidget>("TextWidget");
    ComponentKinds::Register<ImageWidget>("ImageWidget");
    ComponentKinds::Register<ButtonWidget>("ButtonWidget");
    ComponentKinds::Register<SliderWidget>("SliderWidget");

    // Rendering.
    ComponentKinds::Register<MeshRenderer>("MeshRenderer");
    ComponentKinds::Register<Light>("Light");

    // Effects and pooling.
    ComponentKinds::Register<ObjectPool>("ObjectPool");
    ComponentKinds::Register<ParticleEffect>("ParticleEffect");

    // Services.
}

} // namespace engine
