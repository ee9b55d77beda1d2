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
#include "app/common/StartupSequence.h"
#include "platform/save/SaveStore.h"

namespace {

// Tells the page the game cannot start, in words the player sees.
EM_JS(void, PageFatal, (const char* message), {
    if (Module.tidetownFatal)
        Module.tidetownFatal(UTF8ToString(message));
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

// The canvas and its renderer, then the page's loop, after the shared phases. The host lives for
// the page's lifetime: the page ends the program, never main.
void AddBrowserPhases(StartupSequence& startup) {
    startup.Then("canvas", [&startup] {
        std::string error;
        std::unique_ptr<BrowserHost> host =
            BrowserHost::Open(startup.GetScene(), startup.Options().ContentDir, error);
        if (!host)
            return startup.Fail(StartupSequence::NoDisplay, error);
        host->Start();
        PageStarted(host.get());
        host.release(); // the page's loop calls it from now on
        return true;
    });
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<AppOptions> parsed = BrowserOptions(argc, argv, error);
    if (!parsed) {
        ReportFatal(error);
        return StartupSequence::BadInput;
    }
    // Both live for the page's lifetime, with the scene the sequence makes.
    const auto* options = new AppOptions(*parsed);
    auto* startup = new StartupSequence(*options);
    AddBrowserPhases(*startup);
    // The start's phases run one after another here; RunNext runs one, should a phase ever need
    // a task of its own.
    const int code = startup->RunAll();
    if (code != StartupSequence::Ok)
        ReportFatal(startup->Error());
    return code;
}
