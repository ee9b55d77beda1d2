/*
 * Starts the whole game in a WorldPlay, lets scripted time pass and then checks the default map,
 * its saved progress and what is on screen. The tests reach the running game through
 * GameContral::Inst, WorldCanvas::Inst, CameraControl::Inst and UiProbe, so those lookups need a
 * started WorldPlay. Layout tests build a new world for each screen size and compare boxes in
 * screen pixels, whether they come from the world camera or the interface camera. The store test
 * quits the world, writes a save by hand and starts again; the last tests play the tutorial
 * through before they look at the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/GameContral.h"
#include "core/SaveKeys.h"
#include "helpers/ScreenBox.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "input/CameraControl.h"
#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"
#include "ui/WorldCanvas.h"

namespace {

int Count(const BlockArea& area, BlockType type) {
    return static_cast<int>(std::count_if(
        area.BaseBlocks.begin(), area.BaseBlocks.end(),
        [type](const engine::Ref<BaseBlock>& block) { return block->m_Type == type; }));
}

// Looks only in the SideBlock list of a, so it answers one direction of the link, and it compares
// addresses: two different plots with equal contents do not match.
bool Neighbours(const BaseBlock& a, const BaseBlock& b) {
    return std::any_of(a.SideBlock.begin(), a.SideBlock.end(),
                       [&b](const engine::Ref<BaseBlock>& side) { return side.Get() == &b; });
}

} // namespace

TEST(DefaultWorld, TwoIslandsOfPlotsWithTwoLandmarksEach) {
    WorldPlay world;
    world.Play("wait 1.2\n");
    ASSERT_EQ(GameContral::Inst->blockAreas.size(), 2u);
    const BlockArea& first = *GameContral::Inst->blockAreas[0];
    const BlockArea& second = *GameContral::Inst->blockAreas[1];
    EXPECT_GE(first.BaseBlocks.size(), 30u);
    EXPECT_LE(first.BaseBlocks.size(), 45u);
    EXPECT_GE(second.BaseBlocks.size(), 35u);
    EXPECT_LE(second.BaseBlocks.size(), 50u);
    // Buff plots are the landmarks of the test's name.
    EXPECT_EQ(Count(first, BlockType::Buff), 2);
    EXPECT_EQ(Count(second, BlockType::Buff), 2);
    for (const BlockArea* area : {&first, &second})
        for (const engine::Ref<BaseBlock>& block : area->BaseBlocks)
            EXPECT_EQ(1 << block->Object().Layer(), Const::Block) << block->Object().Name();

    // The first four plots open by themselves; the first three touch in a row, so the
    // tutorial's three houses make one group.
    for (int i = 0; i < 4; ++i) {
        // IsShowOnStart is the setting on the plot, State is what the start made of it; both are
        // checked so that neither can drift from the other.
        EXPECT_TRUE(world.Block(0, i).IsShowOnStart) << i;
        EXPECT_EQ(world.Block(0, i).State, BlockState::UnLock) << i;
    }
    EXPECT_TRUE(Neighbours(world.Block(0, 0), world.Block(0, 1)));
    EXPECT_TRUE(Neighbours(world.Block(0, 1), world.Block(0, 2)));
    // Plots 0 and 2 do not touch, so a group of all three has to be joined through plot 1.
    EXPECT_FALSE(Neighbours(world.Block(0, 0), world.Block(0, 2)));
    // The second island starts closed: its plots are hidden as a whole through their parent
    // object, and the lock object is shown.
    EXPECT_FALSE(second.BaseBlocksTra->ActiveInHierarchy());
    EXPECT_TRUE(second.LockTra->ActiveInHierarchy());
}

// A store written when the islands were smaller seats every house on the plot it stood on: the
// plots drawn since come after the old ones in each area's saved list.
TEST(DefaultWorld, AStoreFromTheSmallerIslandsSeatsEveryHouseWhereItStood) {
    struct Area {
        const char* Name;
        std::vector<std::string> Plots; // in the order that store lists them
    };
    // The order of the names matters, because levels are saved as a bare list and matched to plots
    // by position. These lists hold 26 and 28 plots, fewer than the 30 and 35 the first test
    // demands of the present islands.
    const Area before[] = {
        {"Area1", {"B1_4", "B2_4", "B3_4", "B2_3", "B1_5", "B2_5", "B3_5", "B0_4", "B4_4",
                   "B0_3", "B1_3", "B3_3", "B4_3", "B0_2", "B1_2", "B2_2", "B3_2", "B4_2",
                   "B0_1", "B1_1", "B2_1", "B3_1", "B4_1", "B1_0", "B2_0", "B3_0"}},
        {"Area2", {"B2_5", "B1_5", "B3_5", "B0_4", "B1_4", "B2_4", "B3_4", "B4_4", "B0_3", "B1_3",
                   "B2_3", "B3_3", "B4_3", "B0_2", "B1_2", "B2_2", "B3_2", "B4_2", "B0_1", "B1_1",
                   "B2_1", "B3_1", "B4_1", "B0_0", "B1_0", "B2_0", "B3_0", "B4_0"}},
    };
    // Area name and plot name run together, the same form levelOf builds for its lookup. These
    // plots carry no house, so their level is 0.
    const std::vector<std::string> landmarks = {"Area1B4_2", "Area1B0_1", "Area2B4_3", "Area2B2_0"};
    // Levels that differ between side neighbours, so that nothing merges.
    const auto levelOf = [&](const std::string& area, const std::string& plot) {
        if (std::find(landmarks.begin(), landmarks.end(), area + plot) != landmarks.end())
            return 0;
        // Reads the two digits of a name such as B1_4 by position, so both must be single digits.
        // B1_4 gives (1 + 8) % 5 + 1 = 5, B2_4 gives 1 and B1_5 gives 2. A step in the first digit
        // shifts the sum by 1 and a step in the second by 2, never a multiple of 5, so neighbours
        // always differ and levels stay within 1 to 5.
        return (plot[1] - '0' + 2 * (plot[3] - '0')) % 5 + 1;
    };

    WorldPlay world;
    // The running world has to quit before its progress.db is opened and written here, or the two
    // would work on the same store at once.
    world.Quit();
    engine::SaveStore::Open(world.SaveFolder() / "progress.db");
    engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
    engine::SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, 1);
    for (const Area& area : before) {
        std::vector<int> levels;
        for (std::size_t i = 0; i < area.Plots.size(); ++i) {
            // One key for each plot, for example Area1B1_4State. The value 2 is expected back as
            // BlockState::UnLock below.
            engine::SaveStore::SaveInt(std::string(area.Name) + area.Plots[i] + "State", 2);
            levels.push_back(levelOf(area.Name, area.Plots[i]));
        }
        // One list for each area under the bare area name; entry i is the level for Plots[i], with
        // 0 holding the place of a landmark so that later entries do not shift.
        engine::SaveStore::SaveIntList(area.Name, levels);
    }
    // Closed before Start, which has to read what was just written.
    engine::SaveStore::Close();
    // Captured from before Start, so that errors logged while loading count too.
    engine::LogCapture log;
    world.Start();
    world.Play("wait 1.5\n");

    // Compared with an empty list rather than by size, so that a failure prints the messages.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    for (const Area& area : before)
        for (std::size_t i = 0; i < area.Plots.size(); ++i) {
            // Found by name in the scene, not by index in BaseBlocks: a plot that moved in the
            // list would otherwise hide a house that was seated in the wrong place.
            const std::string path =
                std::string("GameContral/Areas/") + area.Name + "/BaseBlocks/" + area.Plots[i];
            const engine::GameObject* plot = world.Scene().Find(path);
            ASSERT_NE(plot, nullptr) << path;
            const BaseBlock& block = *plot->GetComponent<BaseBlock>();
            EXPECT_EQ(block.State, BlockState::UnLock) << path;
            // A plot without a house reads as level 0, which is what levelOf gives for landmarks.
            const int level = block.currentHouse ? block.currentHouse->LV : 0;
            EXPECT_EQ(level, levelOf(area.Name, area.Plots[i])) << path;
        }
}

// Phone shapes from 9:16 to 9:21 and the desktop window: what the first start needs is on
// screen without moving the camera.
TEST(DefaultWorld, TheFirstStartIsInViewOnEveryPhoneShape) {
    // The first three sizes share the 9:16 shape at different pixel counts, so a layout that
    // depends on pixels instead of proportions fails on one of them. The last two do the same for
    // 9:21.
    for (const glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{360, 640}, glm::ivec2{540, 960},
                                  glm::ivec2{360, 840}, glm::ivec2{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        WorldPlay world(size);
        world.Play("wait 1.2\n");
        // Screen y grows upwards, so a larger y than this one means above the bar.
        const float bottomBar = world.OnScreen(UiProbe::Main().Num->Object()).y;
        for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces) {
            const glm::vec2 at = world.OnScreen(slot->Object());
            EXPECT_TRUE(world.Visible(at)) << slot->Object().Name();
            EXPECT_GT(at.y, bottomBar) << slot->Object().Name() << " is above the upgrade bar";
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(world.Visible(world.OnScreen(world.Block(0, i).Object()))) << i;
        EXPECT_TRUE(world.Visible(world.OnScreen(*world.Scene().Find("Map/Cube"))));
        EXPECT_TRUE(world.Visible(world.OnScreen(*CameraControl::Inst->Trash)));

        // The area sign shows whole, below the heads-up line rather than peeking between its
        // boxes.
        const ScreenBox sign = ScreenBox::Of(*WorldCanvas::Inst->AreaLockUI->Find("Board"),
                                             *engine::Camera::FindMain(world.Scene()));
        // The sign is seen by the main camera and the heads-up line by the interface camera. Each
        // box must use its own camera; only then do both end up in the same screen pixels.
        const ScreenBox top =
            ScreenBox::Of(*UiProbe::Main().Object().Find("Top"), UiProbe::Camera());
        // Min and Max are opposite corners, so both on screen means the whole box is.
        EXPECT_TRUE(world.Visible(sign.Min) && world.Visible(sign.Max));
        // Leaves a gap of one hundredth of the screen height, for example 12.8 pixels at 1280 and
        // 8.4 at 840.
        EXPECT_LT(sign.Max.y, top.Min.y - 0.01f * size.y) << "the sign under the heads-up line";
    }
}

// The tutorial's tip stands where it is read, not over what the player looks for or is asked to
// touch: the sign, the heads-up line, the house button, the crate, the plots and the slots.
TEST(DefaultWorld, TheTutorialsTipCoversNothingTheFirstStartShowsOrAsksFor) {
    for (const glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{360, 640}, glm::ivec2{360, 760},
                                  glm::ivec2{360, 840}, glm::ivec2{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        WorldPlay world(size);
        // Longer than the 1.2 seconds of the other tests, because a tip measured while still
        // sliding would give a box it does not keep.
        world.Play("wait 1.8\n"); // the first tip has slid in
        const engine::Camera& main = *engine::Camera::FindMain(world.Scene());
        const engine::Camera& ui = UiProbe::Camera();
        const TutorialPanel* panel = UiProbe::Tutorial();
        ASSERT_NE(panel, nullptr);
        // The box below is measured from ClickInfo, so the test stops here if the tip is not
        // showing.
        ASSERT_TRUE(panel->ClickInfo->ActiveInHierarchy());
        const ScreenBox tip = ScreenBox::Of(*panel->ClickInfo, ui);
        EXPECT_TRUE(world.Visible(tip.Min) && world.Visible(tip.Max));

        // Takes the name of the covered thing so that a failure tells which of the many checks it
        // was.
        const auto clear = [&](const ScreenBox& box, const std::string& what) {
            EXPECT_FALSE(tip.Overlaps(box)) << "the tip covers " << what;
        };
        clear(ScreenBox::Of(*WorldCanvas::Inst->AreaLockUI->Find("Board"), main), "the sign");
        clear(ScreenBox::Of(*UiProbe::Main().Object().Find("Top"), ui), "the heads-up line");
        clear(ScreenBox::Of(UiProbe::Main().Num->Object(), ui), "the house button");
        const glm::vec3 crate = world.Scene().Find("Map/Cube")->Position();
        // The crate is given as points in the world, two opposite corners of a cube 0.8 units wide
        // around its position.
        clear(ScreenBox::Of({crate - glm::vec3(0.4f), crate + glm::vec3(0.4f)}, main), "the crate");
        for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[0]->BaseBlocks) {
            // A hidden plot is neither seen nor touched, so the tip may lie over it.
            if (!block->Object().ActiveInHierarchy())
                continue;
            const glm::vec3 at = block->Object().Position();
            // A plot counts as a flat square of one unit at its own height, given by its four
            // corners, since it is the ground to be tapped that must stay free.
            clear(ScreenBox::Of(
                      {at + glm::vec3(-0.5f, 0.0f, -0.5f), at + glm::vec3(0.5f, 0.0f, -0.5f),
                       at + glm::vec3(-0.5f, 0.0f, 0.5f), at + glm::vec3(0.5f, 0.0f, 0.5f)},
                      main),
                  "plot " + block->Object().Name());
        }
        for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces) {
            const glm::vec3 at = slot->Object().Position();
            // A slot counts as a one unit cube around its position, which leaves room for what
            // stands on it.
            clear(ScreenBox::Of({at - glm::vec3(0.5f), at + glm::vec3(0.5f)}, main),
                  slot->Object().Name());
        }
    }
}

TEST(DefaultWorld, TheTutorialsThirdPlacementMakesTheFirstMerge) {
    WorldPlay world;
    world.Play("wait 1.2\n");
    // Without a running tutorial the scripted play below would prove nothing.
    ASSERT_TRUE(TutorialManager::IsShowTutorial());
    world.PlayFirstStartTutorial();
    // The merge empties plots 0 and 1 and leaves a single house of level 2 on plot 2.
    EXPECT_EQ(world.Block(0, 0).currentHouse.Get(), nullptr);
    EXPECT_EQ(world.Block(0, 1).currentHouse.Get(), nullptr);
    ASSERT_NE(world.Block(0, 2).currentHouse.Get(), nullptr);
    EXPECT_EQ(world.Block(0, 2).currentHouse->LV, 2);

    EXPECT_FALSE(TutorialManager::IsShowTutorial());
    // Finishing the tutorial also has to hand the camera back to the player's touch.
    EXPECT_TRUE(CameraControl::Inst->mobileTouch->Enabled());
}

// Once the first island is done the view glides to the second, where the sign must show whole
// between the heads-up line and the slot row, on the squattest and the tallest phone.
TEST(DefaultWorld, TheGlideToTheSecondIslandShowsTheSignClearOfTheRowAndTheHeadsUpLine) {
    // The tutorial comes first, then every plot of area 0 is bought, because the glide starts only
    // from a finished first island.
    for (const glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{360, 840}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        WorldPlay world(size);
        world.Play("wait 1.2\n");
        world.PlayFirstStartTutorial();
        world.BuyEveryPlot(0);
        const BlockArea& first = *GameContral::Inst->blockAreas[0];
        ASSERT_TRUE(first.IsAllBlockUnlock());
        // Gives the glide time to end; boxes measured on the way would belong to a passing view.
        world.Play("wait 2\n");
        const engine::GameObject& button = *WorldCanvas::Inst->AreaLockUI->Find("Unlock");
        ASSERT_TRUE(button.ActiveInHierarchy());

        const ScreenBox sign = ScreenBox::Of(button, *engine::Camera::FindMain(world.Scene()));
        const ScreenBox top =
            ScreenBox::Of(*UiProbe::Main().Object().Find("Top"), UiProbe::Camera());
        const engine::GameObject& deck = *world.Scene().Find("Main Camera/BirthPlaces/Deck");
        // The point is in the deck's own coordinates: half a unit up and half a unit back is the
        // middle of the upper edge on that side of a unit cube. TransformPoint carries it into the
        // world. The deck hangs under the main camera, so it has travelled along with the glide.
        const float deckFarEdge = world.OnScreen(deck.TransformPoint({0.0f, 0.5f, -0.5f})).y;
        EXPECT_LT(sign.Max.y, top.Min.y);
        EXPECT_GT(sign.Min.y, deckFarEdge) << "the sign above the slot row";
    }
}
