#include "app/common/StartupSequence.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "app/common/AppKinds.h"
#include "app/common/StartupClock.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

StartupSequence::StartupSequence(const AppOptions& options, StartupClock* clock)
    : options_(options), clock_(clock) {
    Then("kinds", [] {
        RegisterAppKinds();
        return true;
    });
    Then("save store", [this] { return OpenSaveStore(); });
    // Read, then built: two halves of about the same time, each a task of its own in the browser.
    Then("content files", [this] { return ReadContent(); });
    Then("content", [this] { return BuildContent(); });
    Then("replay", [this] { return LoadReplay(); });
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::Then(std::string name, Phase run) {
    phases_.push_back({std::move(name), std::move(run)});
}

bool StartupSequence::RunNext() {
    if (failed_ || next_ == phases_.size())
        return false;
    const NamedPhase& phase = phases_[next_++];
    if (!phase.Run())
        return false;
    if (clock_)
        clock_->Mark(phase.Name);
    return next_ < phases_.size();
}

std::string StartupSequence::NextPhase() const {
    return failed_ || next_ == phases_.size() ? std::string() : phases_[next_].Name;
}

int StartupSequence::RunAll() {
    while (RunNext()) {
    }
    return code_;
}

engine::Scene& StartupSequence::GetScene() {
    return world_->GetScene();
}

bool StartupSequence::Fail(int code, std::string message) {
    failed_ = true;
    code_ = code;
    error_ = std::move(message);
    return false;
}

int StartupSequence::Finish(int code, std::ostream& err) {
    // The scene goes first: what its components save as they go lands before the store closes.
    replay_.reset();
    world_.reset();
    // The store has logged which saves could not land; the exit status says so too.
    if (!engine::SaveStore::Close() && code == Ok) {
        err << "tidetown: progress could not be saved\n";
        return SaveLost;
    }
    return code;
}

// Without a store nothing would be kept: a fresh game must not pass for the player's, so the
// start stops. The store has logged why it could not open.
bool StartupSequence::OpenSaveStore() {
    std::error_code code;
    std::filesystem::create_directories(options_.SaveDir, code);
    if (code)
        engine::Log::Error("cannot create the save folder " + options_.SaveDir.generic_string() +
                           ": " + code.message());
    if (engine::SaveStore::Open(options_.SaveFile()))
        return true;
    return Fail(SaveLost, "tidetown: cannot open the save store " +
                              options_.SaveFile().generic_string() +
                              "; not starting a game whose progress would not be kept");
}

bool StartupSequence::ReadContent() {
    try {
        contentFiles_.emplace(engine::ContentLoader(options_.ContentDir).Read(options_.SceneFile));
    } catch (const engine::ContentError& error) {
        return Fail(BadInput, error.what());
    }
    return true;
}

bool StartupSequence::BuildContent() {
    world_ = std::make_unique<engine::World>();
    engine::Scene& scene = world_->GetScene();
    scene.DevelopmentAids = options_.Dev;
    try {
        engine::ContentLoader::Build(scene, *contentFiles_);
    } catch (const engine::ContentError& error) {
        return Fail(BadInput, error.what());
    }
    contentFiles_.reset();
    return true;
}

bool StartupSequence::LoadReplay() {
    if (options_.Replay.empty())
        return true;
    try {
        replay_.emplace(ReplayScript::Load(options_.Replay));
    } catch (const ReplayError& error) {
        return Fail(BadInput, error.what());
    }
    return true;
}
