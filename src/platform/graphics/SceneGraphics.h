#pragma once

#include "platform/scene/ActiveList.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

// What a scene has to draw: its active, enabled cameras, meshes, particle effects and lights,
// each in creation order. The components enlist themselves as they are enabled and leave as
// they are disabled, so the renderer reads these lists and never walks the scene.
class SceneGraphics {
public:
    ActiveList<Camera> Cameras;
    ActiveList<MeshRenderer> Meshes;
    ActiveList<ParticleEffect> Particles;
    ActiveList<Light> Lights;
};

} // namespace engine
