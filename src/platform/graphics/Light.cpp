#include "platform/graphics/Light.h"

#include <glm/geometric.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Light::Describe(FieldList<Light>& fields) {
    fields.Add("Color", &Light::Color);
    fields.Add("Intensity", &Light::Intensity);
    fields.Add("Ambient", &Light::Ambient);
}

Light* Light::FindMain(const Scene& scene) {
    for (Light* light : scene.FindAll<Light>())
        if (light->Enabled())
            return light;
    return nullptr;
}

glm::vec3 Light::Direction() const {
    return glm::normalize(Object().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
}

} // namespace engine
