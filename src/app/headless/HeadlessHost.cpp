/*
 * Runs the game's frames with no window and prints a summary. Run lets the startup sequence load
 * everything, then steps the scene in fixed steps as fast as the machine allows, since nothing
 * here waits for real time. After the last step the scene gets its quit notification, and then the
 * scene tree is walked to count objects and components. A failed start prints its error instead,
 * and both ways end in the sequence's Finish, which gives the exit code.
 */
#include "app/headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/common/QuitSignals.h"
#include "app/common/ReplayPlayer.h"
#include "platform/content/ComponentKinds.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"

namespace {

struct Counts {
    int Objects = 0;
    std::map<std::string, int> ComponentsByKind;
};

// Counts the object itself, then its children by recursion, so one call per root covers the whole
// scene.
void CountTree(const engine::GameObject& object, Counts& counts) {
    ++counts.Objects;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const engine::ComponentKind* kind = engine::ComponentKinds::Of(*object.GetComponentAt(i));
        // A component whose kind is not registered still counts, under a name of its own.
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
    StartupSequence startup(options_);
    const int code = startup.RunAll();
    if (code == Ok)
        RunFrames(startup);
    else
        err_ << startup.Error() << "\n";
    return startup.Finish(code, err_);
}

void HeadlessHost::RunFrames(StartupSequence& startup) {
    engine::Scene& scene = startup.GetScene();
    std::optional<ReplayPlayer>& replay = startup.Replay();
    // Set before the first step, so the scene never steps with another screen size.
    scene.GetScreen() = {options_.Width, options_.Height, options_.SafeArea};
    // A frame count wins over a duration. The quotient is rounded, not cut: 2 s at 1/60 s gives
    // 120 frames even if the float division lands just below.
    long frames = options_.Frames > 0 ? options_.Frames
                                      : std::lround(options_.HeadlessSeconds / FrameSeconds);
    if (replay) // one more frame, so the last move is seen
        frames = std::max(frames, replay->FramesNeeded(FrameSeconds) + 1);
    // A quit signal ends the loop between two steps; the notification and the report still follow.
    for (long i = 0; i < frames && !QuitSignals::Requested(); ++i) {
        if (replay)
            replay->BeforeFrame(scene.GetInput(), FrameSeconds);
        scene.Step(FrameSeconds);
    }
    scene.NotifyQuit();
    PrintLoaded(scene);
}

void HeadlessHost::PrintLoaded(const engine::Scene& scene) const {
    Counts counts;
    for (int i = 0; i < scene.RootCount(); ++i)
        CountTree(*scene.GetRoot(i), counts);
    std::vector<std::string> kinds;
    // The map is ordered by name, so the list comes out in the same order on each run.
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
