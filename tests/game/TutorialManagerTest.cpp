/*
 * Plays the first-start tutorial in the test map and checks what the player sees and what gets
 * saved. The fixture loads the map on a fresh store; the tests build replay text from screen
 * points, and Play feeds it to the scene's input frame by frame. The results are then read from
 * the game's static instances and the interface. Listeners and the tutorial's shown flag are
 * static too and outlive a world, so they are cleared whenever a world goes away. The last test
 * runs a whole replay file through the headless host and reads the save it leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/AppOptions.h"
#include "app/common/GameKinds.h"
#include "app/common/ReplayPlayer.h"
#include "app/headless/HeadlessHost.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/SaveKeys.h"
#include "helpers/BoardWorld.h"
#include "helpers/TempFolder.h"
#include "helpers/UiProbe.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchCamera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/save/SaveStore.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/MainPanel.h"

using engine::GameObject;

namespace {

// The replay player and the scene advance by this same step, so a wait in a script lasts as long
// in the game as it says.
constexpr float kFrame = 1.0f / 60.0f;

// The test map on a fresh store, as on the very first start of the game: the tutorial opens
// with the main panel. Everything the player does goes through replays of presses and drags.
class FirstStart : public ::testing::Test {
protected:
    FirstStart() { Start(); }
    ~FirstStart() override {
        // The pointer goes first because it points into the world. Listeners and hasShow are
        // static: left alone, they would reach into the next test, with callbacks to objects of a
        // world that is gone.
        scene_ = nullptr;
        world_.reset();
        EvtDispatcher::RemoveAllListener();
        TutorialManager::hasShow = false;
    }

    void Start() {
        RegisterGameKinds();
        world_ = std::make_unique<engine::World>();
        scene_ = &world_->GetScene();
        engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
            .Load(*scene_, "testmap.json");
        // Replay points are pixels of this screen, so the size is set before the first frame and
        // before a test asks for a screen position.
        scene_->GetScreen() = {720, 1280};
        Play("wait 1.2\n"); // the loading panel has closed, the starting plots are open
    }

    // Quits (the progress is saved) and starts the game again on the same store, as a new
    // process would: nothing static carries over.
    void Restart() {
        // Quitting comes before the world is destroyed, since the scene has to be there to be
        // told. The store is reopened after that and before Start, so the new world reads what the
        // old one saved.
        scene_->NotifyQuit();
        scene_ = nullptr;
        world_.reset();
        EvtDispatcher::RemoveAllListener();
        TutorialManager::hasShow = false;
        store_.Reopen();
        Start();
    }

    void Play(const std::string& moves) {
        ReplayPlayer player(ReplayScript::Parse(moves, "tutorial"));
        while (!player.Finished()) {
            // Input goes in before the step, so a press is seen in the very frame it belongs to.
            player.BeforeFrame(scene_->GetInput(), kFrame);
            scene_->Step(kFrame);
        }
        // One more frame after the script's end, so checks that follow see the effects of its last
        // move.
        scene_->Step(kFrame);
    }

    static std::string At(glm::vec2 point) {
        std::ostringstream out;
        out << point.x << " " << point.y;
        return out.str();
    }
    // For the point (360, 640) this gives "down 360 640", "up" and "wait 0.2"; the wait leaves the
    // game some frames to react.
    static std::string Tap(glm::vec2 point) { return "down " + At(point) + "\nup\nwait 0.2\n"; }
    // A finger drag in small moves, as a person's would be.
    static std::string Drag(glm::vec2 from, glm::vec2 to) {
        std::string moves = "down " + At(from) + "\n";
        // The last move has i = 12 and lands exactly on the end point. From x = 0 to x = 120 the
        // moves go to 10, 20 and so on up to 120. The divisor is a float: with whole numbers the
        // fraction would be 0 until the last move.
        for (int i = 1; i <= 12; ++i)
            moves += "move " + At(from + (to - from) * (i / 12.0f)) + "\n";
        return moves + "up\nwait 0.4\n";
    }

    glm::vec2 OnScreen(glm::vec3 world) const {
        return glm::vec2(engine::Camera::FindMain(*scene_)->WorldToScreenPoint(world));
    }
    glm::vec2 OnScreen(const GameObject& object) const {
        // Interface objects are seen by the interface camera, and their middle is taken halfway
        // between two opposite corners. Objects of the world go through the main camera by their
        // position.
        if (const auto* rect = object.GetComponent<engine::InterfaceRect>()) {
            const auto corners = rect->WorldCorners();
            return glm::vec2(
                UiProbe::Camera().WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
        }
        return OnScreen(object.Position());
    }

    TutorialPanel* Panel() const { return UiProbe::Tutorial(); }
    GameObject& NumButton() const { return UiProbe::Main().Num->Object(); }
    // A hidden banner gives an empty string, whatever text it still holds, so a check against ""
    // means that no banner is to be seen.
    std::string Banner() const {
        const GameObject& banner = *Panel()->ClickInfo;
        return banner.ActiveInHierarchy()
                   ? banner.Find("Text")->GetComponent<engine::TextWidget>()->Text
                   : "";
    }
    bool TouchCameraOn() const { return CameraControl::Inst->mobileTouch->Enabled(); }
    const std::vector<engine::Ref<BaseHouse>>& Houses() const { return GameContral::Inst->Gears; }
    BaseBlock& Block(int index) const {
        return *GameContral::Inst->blockAreas.at(0)->BaseBlocks.at(index);
    }
    // 'o' for a house that can be picked up ("Trigger" shown), 'x' for one that cannot.
    std::string HouseHitBoxes() const {
        std::string boxes;
        for (int i = 0; i < 3; ++i)
            boxes += Houses().at(i)->Object().Find("Trigger")->ActiveSelf() ? 'o' : 'x';
        return boxes;
    }
    // The same notation for the first four blocks, by whether their collider is on. Three of them
    // receive houses in the tutorial; the fourth, index 3, serves as the wrong place to drop one.
    std::string BlockHitBoxes() const {
        std::string boxes;
        for (int i = 0; i < 4; ++i)
            boxes += Block(i).Object().GetComponent<engine::BoxCollider>()->Enabled() ? 'o' : 'x';
        return boxes;
    }
    glm::vec2 OpenGround() const { return OnScreen(scene_->Find("Map/Cube")->Position()); }

    // Declared before the world, so it is destroyed after it and the game has its store for as
    // long as it lives.
    TempStore store_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr; // in world_
};

} // namespace

TEST_F(FirstStart, TheTutorialLeadsThroughAllTenStepsByFinger) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(TutorialManager::IsShowTutorial());
    // Already false while the tutorial is still running. That is why a quit halfway does not bring
    // it back, as the next test checks.
    EXPECT_FALSE(DataContral::ShowTutorial);
    EXPECT_FALSE(TouchCameraOn());

    // Steps 1 to 3: the number button, through the overlay; a tap elsewhere ends there.
    Play(Tap(OpenGround()));
    EXPECT_EQ(Banner(), "Click to Buy House 0/3");
    EXPECT_FALSE(CameraControl::Inst->HasBuff) << "the overlay took the tap";
    for (int bought = 0; bought < 3; ++bought) {
        SCOPED_TRACE(bought);
        EXPECT_EQ(Banner(), "Click to Buy House " + std::to_string(bought) + "/3");
        Play(Tap(OnScreen(NumButton())));
        EXPECT_EQ(Houses().size(), static_cast<std::size_t>(bought + 1));
    }
    // The steps below index three houses, so the test stops here if one is missing.
    ASSERT_EQ(Houses().size(), 3u);

    // Steps 4 to 6: each house onto its highlighted block, under the mask.
    const char* const houseBoxes[] = {"oxx", "oox", "ooo"};
    const char* const blockBoxes[] = {"oxxx", "ooxx", "ooox"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step + 4);
        EXPECT_EQ(Banner(), "");
        // Houses already placed are left out of the comparison. At step 1 it looks at "ox": the
        // second house can be picked up, the third cannot.
        EXPECT_EQ(HouseHitBoxes().substr(step), std::string(houseBoxes[step]).substr(step));
        EXPECT_EQ(BlockHitBoxes(), blockBoxes[step]);
        EXPECT_TRUE(Panel()->Mask->ActiveInHierarchy());
        EXPECT_TRUE(Panel()->MoveRoot->ActiveInHierarchy());
        EXPECT_TRUE(GameContral::Inst->TutorialArrow->ActiveInHierarchy());
        BaseHouse& house = *Houses().at(step);
        if (step < 2) { // the next house waits: it cannot be picked up, not even for the open plot
            BaseHouse& next = *Houses().at(step + 1);
            Play(Drag(OnScreen(next.Object()), OnScreen(Block(step).Object())));
            EXPECT_EQ(Block(step).currentHouse.Get(), nullptr);
        }
        // A block that is off does not take the house: it flies back.
        Play(Drag(OnScreen(house.Object()), OnScreen(Block(3).Object())));
        EXPECT_EQ(Block(3).currentHouse.Get(), nullptr);
        // The house has to be draggable again after its flight back, so its screen position is
        // asked for anew.
        Play(Drag(OnScreen(house.Object()), OnScreen(Block(step).Object())));
        EXPECT_EQ(Block(step).currentHouse.Get(), &house);
        EXPECT_FALSE(TouchCameraOn());
    }
    EXPECT_FALSE(GameContral::Inst->TutorialArrow->ActiveInHierarchy());

    // Steps 7 to 10: taps on open ground; a tap on a block finishes nothing.
    Play(Tap(OnScreen(Block(1).Object())));
    // Still 0 after the tap on the block.
    EXPECT_EQ(Banner(), "Click to speed up 0/4");
    for (int taps = 0; taps < 4; ++taps) {
        SCOPED_TRACE(taps);
        EXPECT_EQ(Banner(), "Click to speed up " + std::to_string(taps) + "/4");
        EXPECT_TRUE(Panel()->Mask->ActiveInHierarchy());
        EXPECT_FALSE(TouchCameraOn());
        Play(Tap(OpenGround()));
    }

    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(TutorialManager::IsShowTutorial());
    EXPECT_TRUE(TouchCameraOn());
    // The fourth block was off through all three placing steps; the end of the tutorial switches
    // it on.
    EXPECT_EQ(BlockHitBoxes(), "oooo");
}

TEST_F(FirstStart, AQuitDuringTheTutorialMeansNoTutorialOnTheNextStart) {
    Play(Tap(OnScreen(NumButton())));
    ASSERT_EQ(Houses().size(), 1u);
    Restart();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(TutorialManager::IsShowTutorial());
    EXPECT_TRUE(TouchCameraOn());
    // The house bought before the quit comes back from the save, although the tutorial does not.
    EXPECT_EQ(Houses().size(), 1u);
}

TEST_F(FirstStart, ASecondStartWhileItRunsChangesNothing) {
    TutorialPanel* panel = Panel();
    // A panel that is handed a second tutorial appends its steps, so the same panel pointer alone
    // would not show that nothing was started. The count must stay too.
    const std::size_t steps = panel->tutorials.size();
    TutorialManager::GameFirstStartTutorial();
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(panel->tutorials.size(), steps);
}

TEST(FirstStartReplay, TheReplayInTheDocsPlaysTheTutorialThroughHeadless) {
    const TempFolder folder("first-start");
    std::string error;
    const std::vector<const char*> args = {"--headless", "--scene", "testmap.json", "--seconds",
                                           "0"};
    AppOptions options = *AppOptions::Parse(args, AppEnvironment::FromProcess(), error);
    options.ContentDir = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content";
    options.Replay = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "docs" / "first-start.replay";
    options.SaveDir = folder.Root;
    std::ostringstream out, err;
    ASSERT_EQ(HeadlessHost(options, out, err).Run(), HeadlessHost::Ok) << err.str();
    // The host was a temporary and is gone by now, but listeners are static and would remain for
    // later tests.
    EvtDispatcher::RemoveAllListener();
    EXPECT_FALSE(TutorialManager::IsShowTutorial()) << "the tutorial ran to its end";

    ASSERT_TRUE(engine::SaveStore::Open(options.SaveFile()));
    // The fallbacks here and below are values that fail the checks (true, 0, an empty list), so a
    // key that was never written cannot pass for a saved one.
    EXPECT_FALSE(engine::SaveStore::LoadBool(SaveKeys::ShowTutorial, true));
    EXPECT_EQ(engine::SaveStore::LoadInt(SaveKeys::CreatHouseNum, 0), 3);
    const std::vector<int> placed = engine::SaveStore::LoadIntList("Area1", {});
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 1), 3) << "three houses on their plots";
    engine::SaveStore::Close();
}
