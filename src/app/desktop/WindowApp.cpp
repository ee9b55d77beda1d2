#include "app/desktop/WindowApp.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "app/common/StartupClock.h"
#include "platform/scene/Scene.h"

int WindowApp::Run() {
    // Most of a first start on software GL goes to building the shaders' code, which needs a
    // context but nothing of the game: it starts first, in a process of its own.
    shaders_.emplace();
    // The font needs no GL and shares nothing with the game: it bakes on a thread of its own
    // while the save store opens, the content loads and the driver opens the window.
    font_ = std::async(std::launch::async, FrameDriver::BakeFont, options_.ContentDir);
    StartupSequence startup(options_, startup_);
    AddPhases(startup);
    int code = startup.RunAll();
    if (code == Ok)
        code = RunHost();
    else
        err_ << startup.Error() << "\n";
    // The host draws into the window's context: it goes first.
    host_.reset();
    window_.reset();
    return startup.Finish(code, err_);
}

void WindowApp::AddPhases(StartupSequence& startup) {
    startup.Then("window", [this, &startup] {
        DesktopWindow::Settings windowSettings;
        windowSettings.Width = options_.Width;
        windowSettings.Height = options_.Height;
        windowSettings.Vsync = HostSettings(startup.Replay()).Vsync;
        std::string error;
        window_ = DesktopWindow::Open(windowSettings, error);
        return window_ || startup.Fail(NoWindow, "tidetown: " + error);
    });
    startup.Then("font", [this] {
        font_.wait();
        return true;
    });
    startup.Then("renderer", [this, &startup] {
        WindowHost::Settings settings = HostSettings(startup.Replay());
        settings.Font = font_.get();
        try {
            host_ = std::make_unique<WindowHost>(startup.GetWorld(), *window_, settings);
        } catch (const std::runtime_error& failure) { // the GL driver refused our shaders
            return startup.Fail(NoWindow, std::string("tidetown: cannot draw: ") + failure.what());
        }
        if (startup.Replay())
            host_->SetReplay(std::move(*startup.Replay()));
        return true;
    });
}

WindowHost::Settings WindowApp::HostSettings(const std::optional<ReplayPlayer>& replay) const {
    const bool screenshot = !options_.Screenshot.empty();
    WindowHost::Settings settings;
    // A screenshot is the same picture on every machine: fixed frame times, no waiting.
    settings.Vsync = options_.Vsync && !screenshot;
    settings.FixedFrameSeconds = screenshot ? ScreenshotFrameSeconds : 0.0f;
    settings.Frames = options_.Frames;
    settings.ContentDir = options_.ContentDir;
    settings.SafeArea = options_.SafeArea;
    settings.Startup = startup_;
    if (screenshot) {
        settings.Screenshot = options_.Screenshot;
        if (settings.Frames == 0)
            settings.Frames = ScreenshotFrames;
        if (replay) // the picture is taken once the replay has played out
            settings.Frames =
                std::max(settings.Frames, replay->FramesNeeded(ScreenshotFrameSeconds) + 1);
    }
    return settings;
}

int WindowApp::RunHost() {
    std::string error;
    if (!host_->Run(error)) {
        err_ << "tidetown: " << error << "\n";
        return BadInput;
    }
    if (!options_.Screenshot.empty())
        out_ << "tidetown: wrote " << options_.Screenshot.generic_string() << " after "
             << host_->FramesRun() << " frames\n";
    return Ok;
}
