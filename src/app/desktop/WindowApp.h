#pragma once

#include <future>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/common/AppOptions.h"
#include "app/common/FrameDriver.h"
#include "app/common/StartupSequence.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/ShaderWarmProcess.h"
#include "app/desktop/WindowHost.h"

class StartupClock;

// Runs the game in a desktop window: loads the content and any replay, opens the window, runs
// frames until it is closed (or, for a screenshot, for a set number of frames).
class WindowApp {
public:
    static constexpr float ScreenshotFrameSeconds = 1.0f / 60.0f;
    static constexpr long ScreenshotFrames = 60;
    // Exit codes.
    static constexpr int Ok = StartupSequence::Ok;
    static constexpr int NoWindow = StartupSequence::NoDisplay;
    static constexpr int SaveLost = StartupSequence::SaveLost;
    static constexpr int BadInput = StartupSequence::BadInput;

    // startup: marks each phase until the first frame is on screen (null: not timed).
    WindowApp(const AppOptions& options, std::ostream& out, std::ostream& err,
              StartupClock* startup = nullptr)
        : options_(options), out_(out), err_(err), startup_(startup) {}

    int Run();

private:
    // The window, the font and the renderer, after the shared phases.
    void AddPhases(StartupSequence& startup);
    WindowHost::Settings HostSettings(const std::optional<ReplayPlayer>& replay) const;
    int RunHost();

    const AppOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    StartupClock* startup_;
    std::future<FrameDriver::Font> font_;      // baking while the rest starts
    std::optional<ShaderWarmProcess> shaders_; // building while the rest starts
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<WindowHost> host_;
};
