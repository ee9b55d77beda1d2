#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/common/FrameDriver.h"
#include "app/common/ReplayPlayer.h"

namespace engine {
class Scene;
class World;
} // namespace engine

class DesktopWindow;
class StartupClock;

// The desktop frame loop: input events, one Step per frame, drawing, and the quit notification
// exactly once when the window closes or SIGINT / SIGTERM arrives. The scene gets the desktop's
// haptics (a desktop has no motor) and its local ads are sized to the screen's pixel density.
class WindowHost {
public:
    static constexpr float MaxFrameSeconds = FrameDriver::MaxFrameSeconds;

    struct Settings {
        bool Vsync = true;
        // Every frame takes this long in game time instead of the measured time (0: measured).
        float FixedFrameSeconds = 0.0f;
        // Stop after this many frames (0: run until closed).
        long Frames = 0;
        // Where the last frame is written, when set.
        std::optional<std::filesystem::path> Screenshot;
        // Where the interface's font and pictures are found (empty: no texts, no pictures).
        std::filesystem::path ContentDir;
        // The font when it was baked already; else it is baked from ContentDir.
        std::optional<FrameDriver::Font> Font;
        // The safe area's insets, in the window's screen coordinates.
        engine::ScreenInsets SafeArea;
        // Marks the phases of the first frame and finishes with its swap (null: not timed).
        StartupClock* Startup = nullptr;
    };

    WindowHost(engine::World& world, DesktopWindow& window, Settings settings);
    ~WindowHost();

    void SetReplay(ReplayPlayer replay) { replay_ = std::move(replay); }
    // Runs until closed, quit by a signal or out of frames; false when the screenshot could not
    // be written (error set).
    bool Run(std::string& error);
    long FramesRun() const;

    // The time a frame takes, given the measured time since the last one.
    static float FrameTime(double measuredSeconds) {
        return FrameDriver::FrameTime(measuredSeconds);
    }

private:
    bool ShouldStop() const;
    // False when there was nothing to draw on (minimised).
    bool Frame(float deltaSeconds);
    void WaitForTargetRate(double frameStart, bool presented) const;

    engine::Scene& scene_;
    DesktopWindow& window_;
    Settings settings_;
    std::unique_ptr<FrameDriver> frames_;
    std::optional<ReplayPlayer> replay_;
};
