#pragma once

#include <iosfwd>

#include "app/common/AppOptions.h"
#include "app/common/StartupSequence.h"

namespace engine {
class Scene;
}

// Runs the game without a window: loads the content, steps fixed frames for a stretch of game
// time, delivers the quit notification and reports what was loaded.
class HeadlessHost {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // Exit codes.
    static constexpr int Ok = StartupSequence::Ok;
    static constexpr int BadInput = StartupSequence::BadInput;
    static constexpr int SaveLost = StartupSequence::SaveLost;

    HeadlessHost(const AppOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {}

    // Opens the save store for the run and closes it afterwards.
    int Run();

private:
    void RunFrames(StartupSequence& startup);
    void PrintLoaded(const engine::Scene& scene) const;

    const AppOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
};
