/*
 * Loads the sample scene without a window and taps it through replay scripts, then reads the label
 * and the particle burst to see what the tap reached. The fixture prepares a fresh world for each
 * test, with one step done before any position is read. A tap travels from an element's corners
 * through the interface camera to a screen pixel, into replay text, and back through the player
 * into the scene's input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/AppKinds.h"
#include "app/common/ReplayPlayer.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

namespace fs = std::filesystem;

namespace {

class SampleScene : public testing::Test {
protected:
    void SetUp() override {
        // The kinds must be registered before the load, which creates components by their kind
        // names.
        RegisterAppKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").Load(scene, "sample.json");
        // Set before the first step, so the positions read later belong to a 540 by 960 screen.
        scene.GetScreen() = {540, 960};
        scene.Step(1.0f / 60.0f);
    }

    // The screen pixel at the middle of an interface element.
    glm::vec2 ScreenCentre(const char* path) const {
        // The path must name an object that has an InterfaceRect.
        const auto* rect = scene.Find(path)->GetComponent<engine::InterfaceRect>();
        const auto corners = rect->WorldCorners();
        const auto* camera = scene.Find("Canvas/UICamera")->GetComponent<engine::Camera>();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the element.
        return glm::vec2(camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }

    void Play(const std::string& moves) {
        ReplayPlayer player(ReplayScript::Parse(moves, "test"));
        while (!player.Finished()) {
            // The input is fed before the step that consumes it, one move a frame.
            player.BeforeFrame(scene.GetInput(), 1.0f / 60.0f);
            scene.Step(1.0f / 60.0f);
        }
        // The loop ends with the frame that played the last move; one more step without input lets
        // its effects settle.
        scene.Step(1.0f / 60.0f);
    }

    // Press and release fall on successive frames, as the player plays one move a frame.
    static std::string Tap(glm::vec2 at) {
        return "down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nup\n";
    }

    engine::World world;
    // Refers into world, so it has to stay declared after it.
    engine::Scene& scene = world.GetScene();
};

} // namespace

// The locked button comes first: its tap must leave the label alone. None of the three taps may
// fall through the interface to the ground, so the burst's count stays 0.
TEST_F(SampleScene, APressOnTheButtonChangesItsLabelAndBurstsNothing) {
    const glm::vec2 button = ScreenCentre("Canvas/Root/Button");
    const glm::vec2 locked = ScreenCentre("Canvas/Root/Locked");
    auto* label = scene.Find("Canvas/Root/Button/Label")->GetComponent<engine::TextWidget>();
    const auto* burst = scene.Find("Map/Burst")->GetComponent<engine::ParticleEffect>();
    Play(Tap(locked));
    EXPECT_EQ(label->Text, "Press me");
    Play(Tap(button));
    EXPECT_EQ(label->Text, "Pressed!");
    Play(Tap(button));
    EXPECT_EQ(label->Text, "Pressed! x2");
    EXPECT_EQ(burst->PlayCount(), 0);
}

// The middle of the 540 by 960 screen, where the tap reaches the ground and not a button.
TEST_F(SampleScene, ATapOnTheGroundPlaysTheBurstThere) {
    const auto* burst = scene.Find("Map/Burst")->GetComponent<engine::ParticleEffect>();
    Play(Tap({270.0f, 480.0f}));
    EXPECT_EQ(burst->PlayCount(), 1);
    EXPECT_TRUE(burst->IsPlaying());
}
