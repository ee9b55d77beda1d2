#pragma once

namespace engine {

// Physics queries over the colliders of the scene.
class Physics {
public:
};

} // namespace engine
