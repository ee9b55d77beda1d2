#pragma once

namespace engine {

// The tween service: animates transforms over game time.
class Tweens {
public:
    // Advances every running tween and runs the completions of those that ended.
    void Advance(float deltaTime);
};

} // namespace engine
