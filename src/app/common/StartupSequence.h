#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AppOptions.h"
#include "app/common/ReplayPlayer.h"
#include "platform/content/ContentLoader.h"

namespace engine {
class Scene;
class World;
} // namespace engine

class StartupClock;

// The start of every host, as a list of phases run one after another: the game's component
// kinds registered (a world registers the engine's), the save store opened, the content's files
// read, a world made and its scene built from them, the replay read.
// Each host appends its own phases (a window, a canvas, a renderer) and runs them all at once
// (RunAll) or one per task of its event loop (RunNext), so that no task holds a page for long.
// A phase that fails names an exit code and a message, and no later phase runs. Each phase is
// marked by its name on the start-up clock, when there is one.
//
// Finish ends a run: the world goes, its scene first (what its components save on the way
// lands), the save store closes, and a run that was fine but whose saves could not land ends with
// SaveLost.
class StartupSequence {
public:
    // Exit codes of every host.
    static constexpr int Ok = 0;
    static constexpr int NoDisplay = 1; // no window, no canvas, or the driver refused us
    static constexpr int SaveLost = 1;  // saves that could not land before the end
    static constexpr int BadInput = 2;  // bad content or replay

    // A phase returns false after calling Fail.
    using Phase = std::function<bool()>;

    explicit StartupSequence(const AppOptions& options, StartupClock* clock = nullptr);
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    // Appends a phase after those listed.
    void Then(std::string name, Phase run);
    // Runs the next phase; false once none is left or one failed.
    bool RunNext();
    // The name of the phase RunNext runs next; empty when none is left.
    std::string NextPhase() const;
    // Runs those left: Ok, or the exit code of the phase that failed.
    int RunAll();
    // Every phase has run and none failed.
    bool Done() const { return !failed_ && next_ == phases_.size(); }
    bool Failed() const { return failed_; }

    // For a failing phase; returns false, for `return sequence.Fail(...)`.
    bool Fail(int code, std::string message);
    int Code() const { return code_; }
    // What went wrong, in words for the player (empty when nothing did).
    const std::string& Error() const { return error_; }

    // Drops the world and closes the save store; code is how the run went. Nothing may hold the
    // scene or a service by then.
    int Finish(int code, std::ostream& err);

    const AppOptions& Options() const { return options_; }
    // Made by the content phase: the world and the scene it holds.
    engine::World& GetWorld() { return *world_; }
    engine::Scene& GetScene();
    // Read by the replay phase when the options name one.
    std::optional<ReplayPlayer>& Replay() { return replay_; }

private:
    struct NamedPhase {
        std::string Name;
        Phase Run;
    };

    bool OpenSaveStore();
    bool ReadContent();
    bool BuildContent();
    bool LoadReplay();

    const AppOptions& options_;
    StartupClock* clock_;
    std::vector<NamedPhase> phases_;
    std::size_t next_ = 0;
    bool failed_ = false;
    int code_ = Ok;
    std::string error_;
    std::optional<engine::ContentLoader::Files> contentFiles_; // read, not built yet
    std::unique_ptr<engine::World> world_;
    std::optional<ReplayPlayer> replay_;
};
