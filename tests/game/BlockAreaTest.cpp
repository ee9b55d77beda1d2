/*
 * Follows an area of plots through its life: first start, restoring houses from the save,
 * progress, and opening the next area. An area's houses are stored as one list of levels under the
 * area's name, with 0 for an empty plot, while each block keeps its own state under a separate
 * key. Tests that restore therefore write both before the first step, which is when the world
 * reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "platform/input/TouchCamera.h"
#include "platform/input/TouchCameraFocus.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using engine::LogCapture;
using engine::SaveStore;

namespace {

class BlockAreaTest : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so it outlives the worlds, which are
    // locals of the tests.
    TempStore store;
};

// Gives 0 for an empty plot, the same convention as the stored list.
int LevelOn(BaseBlock& block) {
    return block.currentHouse ? block.currentHouse->LV : 0;
}

} // namespace

TEST_F(BlockAreaTest, FirstStartSavesOneEmptyEntryPerBlockOfEachOpenArea) {
    BoardWorld world({{"First", 0, {"S..", "..."}}, {"Second", 1, {".."}}});
    world.Step(0.1f);
    // The fallback {-1} cannot be mistaken for the expected six zeros, so a missing key fails the
    // check.
    EXPECT_EQ(SaveStore::LoadIntList("First", {-1}), std::vector<int>(6, 0));
    EXPECT_FALSE(SaveStore::HasKey("Second")); // closed: neither restored nor started
    EXPECT_EQ(world.HouseCount(), 0);
}

TEST_F(BlockAreaTest, RestoresStoredHousesBeforeTheBlocksStart) {
    SaveStore::SaveIntList("A", {0, 2, 0, 1});
    // The key is area name, block name and "State"; the stored 2 is the open state. Without it the
    // houses in columns 1 and 3 would be dropped.
    SaveStore::SaveInt("AB0_1State", 2);
    SaveStore::SaveInt("AB0_3State", 2);
    BoardWorld world({{"A", 0, {"...."}}});
    // Each house is seated while its block has not restored its state yet.
    std::vector<BlockState> statesAtSeating;
    const EvtListener seated = EvtListener::Keyed(&statesAtSeating, [&](const EvtArgs&) {
        // The event is taken to come once per seated house, so an empty journal means column 1 and
        // otherwise column 3.
        const int column = statesAtSeating.empty() ? 1 : 3; // the blocks in list order
        statesAtSeating.push_back(world.Block(0, 0, column).State);
    });
    EvtDispatcher::AddListener(Events::OnCityActive, seated);
    world.Step(0.1f);
    // The listener refers to locals of this test and the fixture clears none, so it has to be
    // removed here.
    EvtDispatcher::RemoveListener(Events::OnCityActive, seated);
    EXPECT_EQ(statesAtSeating, (std::vector<BlockState>{BlockState::Hide, BlockState::Hide}));
    EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::UnLock);
    BlockArea& area = world.Area(0);
    EXPECT_EQ(LevelOn(world.Block(0, 0, 1)), 2);
    EXPECT_EQ(LevelOn(world.Block(0, 0, 3)), 1);
    EXPECT_EQ(world.HouseCount(), 2);
    EXPECT_EQ(world.Block(0, 0, 1).currentHouse->Object().Name(), "1");
    EXPECT_EQ(area.UnlockNum, 2);
    EXPECT_EQ(area.HouseLevels(), (std::vector<int>{0, 2, 0, 1}));
}

TEST_F(BlockAreaTest, StoredListsOfTheWrongLengthOrWithBadLevelsFitTheBlocks) {
    struct Case {
        std::vector<int> Stored;
        std::vector<int> Restored;
        int Errors;
    };
    // A short list is padded with empty plots and a long one is cut, both silently. Levels outside
    // the range, such as 7 and -1, become empty plots with one error each.
    const Case cases[] = {
        {{3}, {3, 0, 0}, 0},
        {{1, 0, 2, 5, 5}, {1, 0, 2}, 0},
        {{7, -1, 4}, {0, 0, 4}, 2},
    };
    // With all three plots open, a house can only be lost through its level or the length of the
    // list.
    for (int column = 0; column < 3; ++column)
        SaveStore::SaveInt("AB0_" + std::to_string(column) + "State", 2);
    for (const Case& c : cases) {
        SaveStore::SaveIntList("A", c.Stored);
        // Created anew for each case, so that errors of earlier cases are not counted again.
        LogCapture log;
        BoardWorld world({{"A", 0, {"..."}}});
        world.Step(0.1f);
        EXPECT_EQ(world.Area(0).HouseLevels(), c.Restored);
        ASSERT_EQ(static_cast<int>(log.Errors().size()), c.Errors);
        for (const std::string& line : log.Errors())
            EXPECT_NE(line.find("key \"A\""), std::string::npos) << line;
    }
}

TEST_F(BlockAreaTest, AListSeatsHousesOnlyOnOpenPlotsAndDropsTheRestWithOneMessage) {
    // A row of plots: hidden, for sale, open, open, hidden (a neighbour of the open ones).
    SaveStore::SaveInt("AB0_1State", 1);
    SaveStore::SaveInt("AB0_2State", 2);
    SaveStore::SaveInt("AB0_3State", 2);
    SaveStore::SaveIntList("A", {6, 6, 6, 1, 1}); // three 1s would merge on seating
    LogCapture log;
    BoardWorld world({{"A", 0, {"....."}}});
    world.Step(0.1f);
    EXPECT_EQ(world.Area(0).HouseLevels(), (std::vector<int>{0, 0, 6, 1, 0}));
    EXPECT_EQ(world.HouseCount(), 2);
    // Columns 0, 1 and 4 are refused; the three losses are summed up in a single message instead
    // of one each.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("key \"A\": 3 houses stand on plots that are not open"),
              std::string::npos)
        << log.Errors()[0];
    world.Step(0.1f); // the next save keeps what was seated
    EXPECT_EQ(SaveStore::LoadIntList("A", {}), (std::vector<int>{0, 0, 6, 1, 0}));
}

TEST_F(BlockAreaTest, ProgressCountsUnlockedBlocksAndStopsAtOne) {
    BoardWorld world({{"A", 0, {"SSSS......"}}});
    world.Step(0.25f, 5);
    BlockArea& area = world.Area(0);
    EXPECT_EQ(area.UnlockNum, 4);
    // Four of ten plots are open, 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(area.UnlockProgress(), 0.4f);
    EXPECT_FLOAT_EQ(world.Game().GetAreaUnlockProgress(), 0.4f);
    EXPECT_FALSE(area.IsAllBlockUnlock());
    // More than the ten plots there are: 12 / 10 would be 1.2, so the progress must be capped, and
    // completion must not depend on an exact match.
    area.UnlockNum = 12;
    EXPECT_FLOAT_EQ(area.UnlockProgress(), 1.0f);
    EXPECT_TRUE(area.IsAllBlockUnlock());
}

TEST_F(BlockAreaTest, ClosedAreaShowsItsLockAndSavesZeros) {
    BoardWorld world({{"First", 0, {"S"}}, {"Second", 1, {"S."}}});
    world.Step(0.25f, 5);
    BlockArea& second = world.Area(1);
    EXPECT_FALSE(second.BaseBlocksTra->ActiveSelf());
    EXPECT_TRUE(second.LockTra->ActiveSelf());
    EXPECT_NE(world.Block(1, 0, 0).State, BlockState::UnLock); // never started
    // Called by hand, because an area that never started still has to write a list that fits its
    // two plots.
    second.Save();
    EXPECT_EQ(SaveStore::LoadIntList("Second", {}), (std::vector<int>{0, 0}));
}

TEST_F(BlockAreaTest, UnlockRaisesTheIndexFirstThenOpensAndSlidesTheLockAway) {
    BoardWorld world({{"First", 0, {"S"}}, {"Second", 1, {"S."}}});
    world.Step(0.25f, 5);
    BlockArea& second = world.Area(1);
    second.Unlock();
    EXPECT_EQ(DataContral::CurrentAreaIndex, 1);
    EXPECT_TRUE(second.BaseBlocksTra->ActiveSelf());
    // The lock is still visible at this point because it leaves by sliding; it is switched off
    // only at the end of the slide.
    EXPECT_TRUE(second.LockTra->ActiveSelf());
    world.Step(0.25f, 7);
    // Its starting block has unlocked itself a second after the area opened.
    EXPECT_EQ(world.Block(1, 0, 0).State, BlockState::UnLock);
    // The plot next to the opened one has come up for sale, but is not open.
    EXPECT_EQ(world.Block(1, 0, 1).State, BlockState::Lock);
    EXPECT_FALSE(second.LockTra->ActiveSelf());
    const glm::vec3 slid = second.LockTra->LocalPosition();
    EXPECT_FLOAT_EQ(slid.x, -11.81f);
    EXPECT_FLOAT_EQ(slid.z, 0.72f);
}

TEST_F(BlockAreaTest, CompletingTheFirstAreaLeadsToTheNextOnce) {
    BoardWorld world({{"First", 0, {"S."}}, {"Second", 1, {"S"}}});
    world.Step(0.25f, 5);
    BaseBlock& last = world.Block(0, 0, 1);
    // Exactly the plot's price, which is enough to buy the last closed plot and complete the area.
    DataContral::Money = last.Money;
    last.ClickCB();
    world.Step(0.25f, 2);
    EXPECT_TRUE(world.Area(0).IsAllBlockUnlock());
    EXPECT_FLOAT_EQ(world.Game().GetAreaUnlockProgress(), 1.0f);
    // The camera glides over on its own, and the player gets it back half a second later.
    engine::TouchCamera& touch = *CameraControl::Inst->mobileTouch;
    // The player's control of the camera is off during the glide, so that a touch cannot work
    // against it.
    EXPECT_FALSE(touch.Enabled());
    EXPECT_TRUE(touch.Object().GetComponent<engine::TouchCameraFocus>()->IsGliding());
    world.Step(0.25f, 2);
    EXPECT_TRUE(touch.Enabled());
    EXPECT_EQ(DataContral::CurrentAreaIndex, 0); // the player opens the next area by the sign
}
