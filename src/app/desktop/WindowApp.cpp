#include "app/desktop/WindowApp.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/common/AppKinds.h"
#include "app/common/ReplayPlayer.h"
#include "app/common/StartupClock.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/WindowHost.h"
#include "app/headless/HeadlessHost.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"

int WindowApp::Run() {
    // Most of a first start on software GL goes to building the shaders' code, which needs a
    // context but nothing of the game: it starts first, in a process of its own.
    shaders_.emplace();
    // The font needs no GL and shares nothing with the game: it bakes on a thread of its own
    // while the save store opens, the content loads and the driver opens the window.
    font_ = std::async(std::launch::async, FrameDriver::BakeFont, options_.ContentDir);
    RegisterAppKinds();
    HeadlessHost::OpenSaveStore(options_);
    Mark("save store");
    const int code = RunScene();
    // The store has logged which saves could not land; the exit status says so too.
    if (!engine::SaveStore::Close() && code == Ok) {
        err_ << "tidetown: progress could not be saved\n";
        return SaveLost;
    }
    return code;
}

int WindowApp::RunScene() {
    engine::Scene scene;
    std::optional<ReplayPlayer> replay;
    try {
        engine::ContentLoader(options_.ContentDir).Load(scene, options_.SceneFile);
        if (!options_.Replay.empty())
            replay.emplace(ReplayScript::Load(options_.Replay));
        Mark("content");
    } catch (const engine::ContentError& error) {
        err_ << error.what() << "\n";
        return BadInput;
    } catch (const ReplayError& error) {
        err_ << error.what() << "\n";
        return BadInput;
    }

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

    DesktopWindow::Settings windowSettings;
    windowSettings.Width = options_.Width;
    windowSettings.Height = options_.Height;
    windowSettings.Vsync = settings.Vsync;
    std::string error;
    const std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowSettings, error);
    if (!window) {
        err_ << "tidetown: " << error << "\n";
        return NoWindow;
    }
    Mark("window");
    settings.Font = font_.get();
    Mark("font");
    std::unique_ptr<WindowHost> host;
    try {
        host = std::make_unique<WindowHost>(scene, *window, settings);
    } catch (const std::runtime_error& failure) { // the GL driver refused our shaders
        err_ << "tidetown: cannot draw: " << failure.what() << "\n";
        return NoWindow;
    }
    if (replay)
        host->SetReplay(std::move(*replay));
    if (!host->Run(error)) {
        err_ << "tidetown: " << error << "\n";
        return BadInput;
    }
    if (screenshot)
        out_ << "tidetown: wrote " << options_.Screenshot.generic_string() << " after "
             << host->FramesRun() << " frames\n";
    return Ok;
}

void WindowApp::Mark(const char* phase) const {
    if (startup_)
        startup_->Mark(phase);
}
