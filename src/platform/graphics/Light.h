#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

namespace engine {

class Scene;

// A directional light shining along its object's forward (local -Z, the way a camera looks),
// plus the ambient colour that lights every surface evenly.
class Light : public Component {
public:
    glm::vec4 Color{1.0f, 0.97f, 0.9f, 1.0f};
    float Intensity = 1.0f;
    glm::vec4 Ambient{0.35f, 0.38f, 0.45f, 1.0f};

    static void Describe(FieldList<Light>& fields);
    // The first active, enabled light in creation order; null when there is none.
    static Light* FindMain(const Scene& scene);

    // World direction the light travels in (unit length).
    glm::vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
