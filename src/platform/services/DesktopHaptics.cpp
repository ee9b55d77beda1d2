#include "platform/services/DesktopHaptics.h"

namespace engine {

void DesktopHaptics::Play(int /*milliseconds*/, int /*amplitude*/) {}

} // namespace engine
