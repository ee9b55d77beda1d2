#pragma once

namespace engine {

// The drawable size in pixels, set by the host (window, headless runner or test).
struct ScreenInfo {
    int Width = 720;
    int Height = 1280;
};

} // namespace engine
