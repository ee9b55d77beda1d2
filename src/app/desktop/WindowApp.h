#pragma once

#include <future>
#include <iosfwd>
#include <optional>

#include "app/common/AppOptions.h"
#include "app/common/FrameDriver.h"
#include "app/desktop/ShaderWarmProcess.h"

class StartupClock;

// Runs the game in a desktop window: loads the content and any replay, opens the window, runs
// frames until it is closed (or, for a screenshot, for a set number of frames).
class WindowApp {
public:
    static constexpr float ScreenshotFrameSeconds = 1.0f / 60.0f;
    static constexpr long ScreenshotFrames = 60;
    // Exit codes.
    static constexpr int Ok = 0;
    static constexpr int NoWindow = 1;
    static constexpr int SaveLost = 1; // saves that could not land before the end
    static constexpr int BadInput = 2;

    // startup: marks each phase until the first frame is on screen (null: not timed).
    WindowApp(const AppOptions& options, std::ostream& out, std::ostream& err,
              StartupClock* startup = nullptr)
        : options_(options), out_(out), err_(err), startup_(startup) {}

    int Run();

private:
    int RunScene();
    void Mark(const char* phase) const;

    const AppOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    StartupClock* startup_;
    std::future<FrameDriver::Font> font_;      // baking while the rest starts
    std::optional<ShaderWarmProcess> shaders_; // building while the rest starts
};
