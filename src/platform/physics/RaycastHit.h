#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;

// The nearest hit of a ray cast. The pointers stay valid until the end of the frame step (the
// scene destroys objects only there); hold a Ref to keep them longer.
struct RaycastHit {
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
    engine::Collider* Collider = nullptr;
    GameObject* Object = nullptr;
};

} // namespace engine
