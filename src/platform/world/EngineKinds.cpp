/*
 * Ties each built-in component type to the text name that content uses for it, with one
 * ComponentKinds::Register call per type. The list keeps no state of its own: what it registers is
 * held by ComponentKinds, outside any one World. World's constructor runs it, so the names are
 * known before a caller has a World to load content into.
 */
#include "platform/world/EngineKinds.h"

#include "platform/content/ComponentKinds.h"
#include "platform/content/ObjectPool.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/SliderWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

// The name is a string literal separate from the template argument, so renaming a class leaves the
// old name in force. Changing the string instead breaks content that still uses the old one.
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
