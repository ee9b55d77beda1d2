#include "app/headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/common/AppKinds.h"
#include "app/common/QuitSignals.h"
#include "app/common/ReplayPlayer.h"
#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/time/GameClock.h"

namespace {

struct Counts {
    int Objects = 0;
    std::map<std::string, int> ComponentsByKind;
};

void CountTree(const engine::GameObject& object, Counts& counts) {
    ++counts.Objects;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const engine::ComponentKind* kind = engine::ComponentKinds::Of(*object.GetComponentAt(i));
        ++counts.ComponentsByKind[kind ? kind->Name : "(unregistered)"];
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        CountTree(*object.GetChild(i), counts);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

} // namespace

int HeadlessHost::Run() {
    RegisterAppKinds();
    OpenSaveStore(options_);
    const int code = RunScene();
    // The store has logged which saves could not land; the exit status says so too.
    if (!engine::SaveStore::Close() && code == Ok) {
        err_ << "tidetown: progress could not be saved\n";
        return SaveLost;
    }
    return code;
}

int HeadlessHost::RunScene() {
    engine::Scene scene;
    try {
        engine::ContentLoader(options_.ContentDir).Load(scene, options_.SceneFile);
    } catch (const engine::ContentError& error) {
        err_ << error.what() << "\n";
        return BadInput;
    }
    std::optional<ReplayPlayer> replay;
    try {
        if (!options_.Replay.empty())
            replay.emplace(ReplayScript::Load(options_.Replay));
    } catch (const ReplayError& error) {
        err_ << error.what() << "\n";
        return BadInput;
    }
    scene.GetScreen() = {options_.Width, options_.Height, options_.SafeArea};
    long frames = options_.Frames > 0 ? options_.Frames
                                      : std::lround(options_.HeadlessSeconds / FrameSeconds);
    if (replay) // one more frame, so the last move is seen
        frames = std::max(frames, replay->FramesNeeded(FrameSeconds) + 1);
    for (long i = 0; i < frames && !QuitSignals::Requested(); ++i) {
        if (replay)
            replay->BeforeFrame(scene.GetInput(), FrameSeconds);
        scene.Step(FrameSeconds);
    }
    scene.NotifyQuit();
    PrintLoaded(scene);
    return Ok;
}

// Without a store the game still runs from defaults; the store logs why it could not open.
void HeadlessHost::OpenSaveStore(const AppOptions& options) {
    std::error_code code;
    std::filesystem::create_directories(options.SaveDir, code);
    if (code)
        engine::Log::Error("cannot create the save folder " + options.SaveDir.generic_string() +
                           ": " + code.message());
    engine::SaveStore::Open(options.SaveFile());
}

void HeadlessHost::PrintLoaded(const engine::Scene& scene) const {
    Counts counts;
    for (int i = 0; i < scene.RootCount(); ++i)
        CountTree(*scene.GetRoot(i), counts);
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : counts.ComponentsByKind)
        kinds.push_back(kind + " " + std::to_string(count));
    const std::vector<std::string> templates = scene.Templates().Paths();

    out_ << "tidetown: loaded " << options_.ContentDir.generic_string() << "\n"
         << "  objects: " << counts.Objects << "\n"
         << "  components: " << (kinds.empty() ? "none" : Joined(kinds)) << "\n"
         << "  templates: " << templates.size()
         << (templates.empty() ? "" : " (" + Joined(templates) + ")") << "\n"
         << "  ran " << scene.Clock().FrameCount() << " frames, " << std::fixed
         << std::setprecision(2) << scene.Clock().Time() << " s of game time\n"
         << "  saves: " << options_.SaveFile().generic_string()
         << (engine::SaveStore::IsOpen() ? "" : " (not open: progress is not kept)") << "\n";
}
