#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/BaseBlock.h"
#include "helpers/TempFolder.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

// The default world of content/, loaded as the app loads it, on a save folder of its own that
// starts empty: a first start, tutorial and all. Everything the player does goes in as replay
// text through the engine's input at 1/60 s a frame; every move played is kept, so the whole
// game can be written out as a replay file that the app plays frame for frame alike.
class WorldPlay {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    explicit WorldPlay(glm::ivec2 screen = {720, 1280}, engine::ScreenInsets safeArea = {});
    // From now on the game's calendar clock reads Clock() from a fixed first day, so what the
    // board pays while away is the same on every run (the pacing tool); otherwise it is the
    // machine's clock, as the app on the same save reads it.
    void UseGameClock();
    // Nothing will draw this game (a long headless run): its frames leave out what only the
    // renderer reads, from now on and after every restart.
    void LeaveUndrawn();
    ~WorldPlay();

    engine::Scene& Scene() { return *scene_; }
    const std::filesystem::path& SaveFolder() const { return folder_.Root; }
    // Game time played so far, in seconds.
    double Time() const { return frames_ * static_cast<double>(Frame); }
    // Time since the first start: game time and the time the game stood closed. The scene's
    // calendar clock reads it, so what the board pays while away is the same on every run.
    double Clock() const { return Time() + away_; }
    const std::string& Played() const { return played_; }
    // A long run need not keep its moves.
    void ForgetPlayed() {
        keepPlayed_ = false;
        played_.clear();
    }

    void Play(const std::string& moves);
    // Quits as the app does (the game saves), then loads the world again on the same save.
    void Quit();
    void Start();
    void Restart() {
        Quit();
        Start();
    }
    // Closed for a while, then started again on the same save.
    void AwayFor(double seconds) {
        Quit();
        away_ += seconds;
        Start();
    }

    // The ten first-start steps by finger: three presses on the house button, each house onto
    // the plot the arrow shows, four taps on open ground.
    void PlayFirstStartTutorial();
    // Buys each plot of the area as soon as it shows, the money given for it, half a second
    // between rounds, until all are bought or thirty rounds have passed.
    void BuyEveryPlot(int area);

    glm::vec2 OnScreen(glm::vec3 world) const;
    // An interface element's centre, or a world object's position.
    glm::vec2 OnScreen(const engine::GameObject& object) const;
    // The centre of an interface element on a canvas placed in the world.
    glm::vec2 OnScreenInWorld(const engine::GameObject& element) const;
    bool Visible(glm::vec2 screen) const;
    BaseBlock& Block(int area, int index) const;

    static std::string Tap(glm::vec2 at);
    // A finger drag in small moves, as a person's would be.
    static std::string Drag(glm::vec2 from, glm::vec2 to);

private:
    glm::ivec2 screen_;
    engine::ScreenInsets safeArea_;
    TempFolder folder_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr; // in world_
    std::string played_;
    long frames_ = 0;
    bool keepPlayed_ = true;
    double away_ = 0;
    bool gameClock_ = false;
    bool drawn_ = true;
};
