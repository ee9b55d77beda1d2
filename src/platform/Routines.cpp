#include "platform/Routines.h"

namespace engine {

void Routines::Advance(const GameClock& /*clock*/) {}

} // namespace engine
