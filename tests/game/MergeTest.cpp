/*
 * Plays merges on an open 4 x 4 board and checks which houses join, where the result stands, what
 * is counted and logged, and what is saved while a merge runs. A house put on a block starts the
 * merge at once, but flight and growth take frames, so most tests put houses, call FinishMerges
 * and then read the levels. The merge count and the highest level live in DataContral, outside the
 * world, so tests set them where the starting value matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "platform/services/Log.h"

using engine::LogCapture;

namespace {

using Cell = std::pair<int, int>; // row, column

// Counts OnCityActive while it lives.
class CityActiveCounter {
public:
    CityActiveCounter() { EvtDispatcher::AddListener(Events::OnCityActive, Listener()); }
    ~CityActiveCounter() { EvtDispatcher::RemoveListener(Events::OnCityActive, Listener()); }
    int Count = 0;

private:
    // Each call builds a new lambda, and lambdas cannot be compared. The key, this object, lets
    // the destructor remove the listener that the constructor added.
    EvtListener Listener() {
        return EvtListener::Keyed(this, [this](const EvtArgs&) { ++Count; });
    }
};

// The lines a merge logs; the saves that every change brings are left out.
std::vector<std::string> MergeLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Infos())
        if (line != "SaveData")
            lines.push_back(line);
    return lines;
}

// The store is declared before the world, so it is built first and destroyed last.
class MergeTest : public ::testing::Test {
protected:
    TempStore store;
    BoardWorld world{{{"A", 0, {"SSSS", "SSSS", "SSSS", "SSSS"}}}};

    void SetUp() override { world.Step(0.25f, 5); } // every block unlocks itself

    BaseBlock& At(Cell cell) { return world.Block(0, cell.first, cell.second); }
    // Gives 0 for a block without a house, and also while a merge on that block is still running.
    int LevelAt(Cell cell) {
        BaseHouse* house = world.HouseOn(At(cell));
        return house ? house->LV : 0;
    }
    // Long enough for two chained merges of 0.15 s flight and 0.25 s growth each.
    void FinishMerges() { world.Step(0.05f, 24); }
};

} // namespace

TEST_F(MergeTest, ConnectedEqualHousesBecomeOneOnTheReceivingBlock) {
    struct Case {
        const char* Name;
        std::vector<Cell> Placed;
        Cell Dropped;
    };
    const Case cases[] = {
        {"line, dropped at the end", {{0, 1}, {0, 2}}, {0, 0}},
        {"line, dropped in the middle", {{0, 0}, {0, 2}}, {0, 1}},
        {"L", {{0, 1}, {1, 1}}, {0, 0}},
        {"four", {{0, 1}, {0, 2}, {1, 0}}, {0, 0}},
        {"five round a corner", {{1, 0}, {2, 0}, {0, 1}, {0, 2}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The store is emptied before the restart; otherwise the restarted world would restore the
        // house merged in the case before.
        store.Clear();
        world.Restart();
        world.Step(0.25f, 5);
        DataContral::MergeNum = 0;
        for (const Cell& cell : c.Placed)
            world.Put(At(cell), 1);
        world.Put(At(c.Dropped), 1);
        FinishMerges();
        EXPECT_EQ(LevelAt(c.Dropped), 2);
        for (const Cell& cell : c.Placed)
            EXPECT_EQ(LevelAt(cell), 0);
        EXPECT_EQ(world.HouseCount(), 1);
        // The houses that were merged must leave the game's list as well as the board.
        EXPECT_EQ(world.Game().Gears.size(), 1u);
        EXPECT_EQ(DataContral::MergeNum, 1);
    }
}

TEST_F(MergeTest, DiagonalHousesAndTwoOfAKindDoNotMerge) {
    world.Put(At({0, 0}), 1);
    world.Put(At({0, 2}), 1);
    world.Put(At({1, 1}), 1); // touches both only diagonally
    world.Put(At({2, 2}), 2);
    world.Put(At({2, 3}), 2);
    FinishMerges();
    EXPECT_EQ(world.HouseCount(), 5);
    EXPECT_EQ(DataContral::MergeNum, 0);
}

// The three 1s meet at (0, 0) and become a 2, which touches the pair of 2s at (0, 1) and (0, 2)
// and becomes a 3. One drop gives two merges.
TEST_F(MergeTest, MergesChainAndCountEachStep) {
    LogCapture log;
    world.Put(At({0, 1}), 2);
    world.Put(At({0, 2}), 2);
    world.Put(At({1, 0}), 1);
    world.Put(At({2, 0}), 1);
    world.Put(At({0, 0}), 1);
    FinishMerges();
    EXPECT_EQ(LevelAt({0, 0}), 3);
    EXPECT_EQ(world.HouseCount(), 1);
    EXPECT_EQ(DataContral::MergeNum, 2);
    EXPECT_EQ(DataContral::NewHouseLV, 3);
    EXPECT_EQ(MergeLines(log), (std::vector<std::string>{"house_achieved:2", "level_house:1",
                                                         "house_achieved:3", "level_house:2"}));
}

// One more would overflow the int. The count stays at its largest value while the merge itself
// goes through as usual.
TEST_F(MergeTest, AMergeCountAtTheLargestIntStaysThere) {
    DataContral::MergeNum = std::numeric_limits<int>::max();
    world.Put(At({0, 1}), 1);
    world.Put(At({0, 2}), 1);
    world.Put(At({0, 0}), 1);
    FinishMerges();
    EXPECT_EQ(LevelAt({0, 0}), 2);
    EXPECT_EQ(DataContral::MergeNum, std::numeric_limits<int>::max());
}

TEST_F(MergeTest, TopLevelNeverMergesAndAnnouncesNothing) {
    CityActiveCounter events;
    world.Put(At({0, 1}), 6);
    world.Put(At({0, 2}), 6);
    EXPECT_EQ(events.Count, 0);
    world.Put(At({1, 0}), 5);
    world.Put(At({2, 0}), 5);
    world.Put(At({0, 0}), 5);
    // Read right after the drop, with no frame stepped: the single merge into level 6 has already
    // raised all three events.
    EXPECT_EQ(events.Count, 3); // the announcement comes before the merge has finished
    FinishMerges();
    // The new 6 completes a line of three 6s at (0, 0) to (0, 2). They stay apart, since 6 is the
    // top level.
    EXPECT_EQ(LevelAt({0, 0}), 6);
    EXPECT_EQ(LevelAt({0, 1}), 6);
    EXPECT_EQ(LevelAt({0, 2}), 6);
    EXPECT_EQ(events.Count, 3);
    EXPECT_EQ(DataContral::MergeNum, 1);
}

TEST_F(MergeTest, HighestLevelOnlyRises) {
    // The highest level is already 4, so the new level 2 house neither changes it nor logs a
    // "house_achieved" line.
    DataContral::NewHouseLV = 4;
    LogCapture log;
    world.Put(At({0, 1}), 1);
    world.Put(At({0, 2}), 1);
    world.Put(At({0, 0}), 1);
    FinishMerges();
    EXPECT_EQ(DataContral::NewHouseLV, 4);
    EXPECT_EQ(MergeLines(log), std::vector<std::string>{"level_house:1"});
}

TEST_F(MergeTest, RunningMergeKeepsItsBlocksClosedAndSavesTheMergedHouse) {
    world.Put(At({0, 1}), 1);
    world.Put(At({0, 2}), 1);
    world.Put(At({0, 0}), 1);
    // A house that stands on no block, used only to ask the blocks whether they would accept one.
    BaseHouse& other = *world.Game().CreatGrea(1, {0.0f, 0.0f, 5.0f})->GetComponent<BaseHouse>();
    // One entry per plot, row by row: the merged level 2 at plot 0, and the two houses flying to
    // it already counted as gone.
    const std::vector<int> merged = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    world.Step(0.05f); // in flight
    EXPECT_EQ(world.HouseOn(At({0, 1})), nullptr);
    for (const Cell& cell : {Cell{0, 0}, Cell{0, 1}, Cell{0, 2}})
        EXPECT_FALSE(At(cell).ChackCanPutDown(other));
    EXPECT_TRUE(At({1, 1}).ChackCanPutDown(other));
    EXPECT_EQ(world.Area(0).HouseLevels(), merged);

    // 0.25 s in all: past the 0.15 s of flight but within the 0.25 s of growth that ends at 0.4 s.
    world.Step(0.05f, 4); // growing
    // The block has no house to show until the growth ends, yet its level is already reported as
    // 2. A save made now therefore loses nothing.
    EXPECT_EQ(world.HouseOn(At({0, 0})), nullptr);
    EXPECT_EQ(world.Area(0).HouseLevels(), merged);
    world.Game().SaveData();

    FinishMerges();
    EXPECT_TRUE(At({0, 1}).ChackCanPutDown(other));
    EXPECT_EQ(LevelAt({0, 0}), 2);

    world.Restart();
    world.Step(0.1f);
    EXPECT_EQ(LevelAt({0, 0}), 2);
    EXPECT_EQ(LevelAt({0, 1}), 0);
}

// The first call hands over the house and empties the block, so a second call returns null and not
// the same house again.
TEST_F(MergeTest, RemoveHandsBackTheHouseOnce) {
    BaseHouse& house = world.Put(At({3, 3}), 1);
    EXPECT_EQ(At({3, 3}).Remove(), &house);
    EXPECT_EQ(At({3, 3}).Remove(), nullptr);
    EXPECT_EQ(world.HouseOn(At({3, 3})), nullptr);
}
