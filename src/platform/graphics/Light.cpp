/*
 * Enlists enabled lights with their scene and picks the one that counts as main, which is simply
 * the head of that list.
 */
#include "platform/graphics/Light.h"

#include <glm/geometric.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Light::Describe(FieldList<Light>& fields) {
    fields.Add("Color", &Light::Color);
    fields.Add("Intensity", &Light::Intensity);
    fields.Add("Ambient", &Light::Ambient);
}

Light* Light::FindMain(const Scene& scene) {
    const std::vector<Light*>& lights = scene.Graphics().Lights.Items();
    // Calling front() on an empty vector is undefined, so the empty case is answered first.
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    GetScene().Graphics().Lights.Add(*this);
}

void Light::OnDisable() {
    GetScene().Graphics().Lights.Remove(*this);
}

// Only rotation matters, so moving the object leaves the light unchanged; normalizing removes any
// length error the rotation carries.
glm::vec3 Light::Direction() const {
    return glm::normalize(Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
}

} // namespace engine
