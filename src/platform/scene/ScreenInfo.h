#pragma once

#include <algorithm>

namespace engine {

// How far a part of the screen stands in from each edge, in pixels.
struct ScreenInsets {
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Left = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// A rectangle in whole pixels, origin at the bottom-left corner.
struct ScreenArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The drawable size in pixels and its density, set by the host (window, headless runner or
// test), and the part
// of it the system leaves clear of notches, rounded corners and its own bars (the safe area).
// The world is drawn over the whole screen; screen interfaces and banners keep to the safe area.
struct ScreenInfo {
    int Width = 720;
    int Height = 1280;
    ScreenInsets SafeInsets;
    // Pixels to a point: what is measured in points (banners) takes more pixels on a dense screen.
    float PixelsPerPoint = 1.0f;

    ScreenInfo() = default;
    ScreenInfo(int width, int height, ScreenInsets safeInsets = ScreenInsets())
        : Width(width), Height(height), SafeInsets(safeInsets) {}

    // The safe rectangle; insets that would leave less than a pixel are narrowed to leave one.
    ScreenArea SafeArea() const {
        const auto span = [](int size, int low, int high, int& start) {
            low = std::clamp(low, 0, std::max(size - 1, 0));
            high = std::clamp(high, 0, std::max(size - 1 - low, 0));
            start = low;
            return std::max(size - low - high, 1);
        };
        ScreenArea area;
        area.Width = span(Width, SafeInsets.Left, SafeInsets.Right, area.X);
        area.Height = span(Height, SafeInsets.Bottom, SafeInsets.Top, area.Y);
        return area;
    }
};

} // namespace engine
