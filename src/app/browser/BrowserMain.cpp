// The browser build's entry: the same content and save store as the desktop app, in the page's
// file system (/content preloaded with the page, /save kept in the browser's storage).
#include <emscripten/emscripten.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/browser/BrowserHost.h"
#include "app/browser/BrowserProbe.h"
#include "app/common/AppOptions.h"
#include "app/common/FrameDriver.h"
#include "app/common/StartupSequence.h"
#include "platform/save/SaveStore.h"

namespace {

// Tells the page the game cannot start, in words the player sees.
EM_JS(void, PageFatal, (const char* message), {
    if (Module.tidetownFatal)
        Module.tidetownFatal(UTF8ToString(message));
});

// Tells the page how long a phase of the start held its main thread, for the page's timeline.
EM_JS(void, PagePhaseTimed, (const char* name, double milliseconds), {
    if (Module.tidetownPhase)
        Module.tidetownPhase(UTF8ToString(name), milliseconds);
});

// Hands the page the running host, for its lifecycle events and its tests.
EM_JS(void, PageStarted, (BrowserHost * host), {
    if (Module.tidetownStarted)
        Module.tidetownStarted(host);
});

// The page's arguments (only --scene FILE comes from its address) over the browser's folders.
std::optional<AppOptions> BrowserOptions(int argc, char** argv, std::string& error) {
    AppEnvironment environment;
    environment.Home = "/";
    environment.WorkingDir = "/";
    environment.SourceContent = "/content";
    auto options =
        AppOptions::Parse(std::span<const char* const>(argv + 1, argc - 1), environment, error);
    if (options) {
        options->ContentDir = "/content";
        options->SaveDir = "/save";
    }
    return options;
}

} // namespace

// Called by the page: hidden (0) or shown again (1).
extern "C" EMSCRIPTEN_KEEPALIVE void tidetown_set_focus(BrowserHost* host, int focused) {
    host->SetFocus(focused != 0);
}

// Called by the page when another tab of the game takes over: the game saves as when hidden, and
// its frames stop for good (the page then copies the save folder and lets the other tab play).
extern "C" EMSCRIPTEN_KEEPALIVE void tidetown_stop(BrowserHost* host) {
    host->SetFocus(false);
    emscripten_pause_main_loop();
}

// For the page's tests: a batch of two keys that always hold the same value, so a reload shows
// whether a save landed whole.
extern "C" EMSCRIPTEN_KEEPALIVE void tidetown_probe_save(int value) {
    engine::SaveStore::Batch batch;
    engine::SaveStore::SaveInt("BrowserProbeFirst", value);
    engine::SaveStore::SaveInt("BrowserProbeSecond", value);
    batch.Commit();
}

extern "C" EMSCRIPTEN_KEEPALIVE int tidetown_probe_load(int second) {
    return engine::SaveStore::LoadInt(second ? "BrowserProbeSecond" : "BrowserProbeFirst", -1);
}

// For the page's tests (BrowserProbe), as JSON text in memory the page frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* tidetown_probe_state(BrowserHost* host) {
    return strdup(BrowserProbe::State(*host).dump().c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE char* tidetown_probe_find(BrowserHost* host, const char* name) {
    return strdup(BrowserProbe::Find(*host, name).dump().c_str());
}

namespace {

// Tells the console and the page why the game cannot start, in words the player sees.
void ReportFatal(const std::string& message) {
    std::cerr << message << "\n";
    PageFatal(message.c_str());
}

// What the browser's phases hand on to the next: the baked font, then the host. Both live for
// the page's lifetime: the page ends the program, never main.
struct BrowserStart {
    FrameDriver::Font Font;
    BrowserHost* Host = nullptr;
};

// The font, the canvas and its renderer, the sounds, then the page's loop, after the shared
// phases: each a task of its own, as the page runs them.
void AddBrowserPhases(StartupSequence& startup, BrowserStart& start) {
    startup.Then("font", [&startup, &start] {
        start.Font = FrameDriver::BakeFont(startup.Options().ContentDir);
        return true;
    });
    startup.Then("canvas", [&startup, &start] {
        std::string error;
        std::unique_ptr<BrowserHost> host = BrowserHost::Open(
            startup.GetWorld(), startup.Options().ContentDir, std::move(start.Font), error);
        if (!host)
            return startup.Fail(StartupSequence::NoDisplay, error);
        start.Host = host.release(); // the page's loop calls it from now on
        return true;
    });
    startup.Then("sound", [&start] {
        start.Host->OpenSound();
        return true;
    });
    startup.Then("loop", [&start] {
        start.Host->Start();
        PageStarted(start.Host);
        return true;
    });
}

// One phase a task of the page's event loop: the page paints and answers between them, and no
// task of the start holds it for the whole start.
void RunPhases(void* sequence) {
    StartupSequence& startup = *static_cast<StartupSequence*>(sequence);
    const std::string name = startup.NextPhase();
    const double began = emscripten_get_now();
    const bool more = startup.RunNext();
    PagePhaseTimed(name.c_str(), emscripten_get_now() - began);
    if (more)
        emscripten_async_call(&RunPhases, sequence, 0);
    else if (startup.Failed())
        ReportFatal(startup.Error());
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<AppOptions> parsed = BrowserOptions(argc, argv, error);
    if (!parsed) {
        ReportFatal(error);
        return StartupSequence::BadInput;
    }
    // They live for the page's lifetime, with the scene the sequence makes.
    const auto* options = new AppOptions(*parsed);
    auto* startup = new StartupSequence(*options);
    AddBrowserPhases(*startup, *new BrowserStart);
    // main returns at once; the runtime stays for the phases and then the page's loop.
    emscripten_async_call(&RunPhases, startup, 0);
    return StartupSequence::Ok;
}
