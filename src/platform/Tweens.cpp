#include "platform/Tweens.h"

namespace engine {

void Tweens::Advance(float /*deltaTime*/) {}

} // namespace engine
