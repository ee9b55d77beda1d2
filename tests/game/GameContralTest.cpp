/*
 * Drives a whole game scene through BoardWorld and checks its start, money, slot houses and above
 * all its saving. A test draws an area, steps frames, changes the board or the DataContral values,
 * and then reads back the live objects, the log or the SaveStore. DataContral and the store are
 * shared static state, so what a test writes to the store before it builds a world is what that
 * world restores. Later tests restart the world, or kill a child process, to show that the store
 * holds one consistent progress.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/input/Input.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"
#include "platform/time/Routines.h"

using engine::LogCapture;
using engine::SaveStore;

namespace {

// The fixture's store is built before a test body runs and destroyed after it, so a world declared
// inside the test is gone before its store.
class GameContralTest : public ::testing::Test {
protected:
    TempStore store;
};

// Gives 0 for an empty slot, so an expected 0 means "no house here" and not a house of level 0.
int SlotLevel(BirthPlace& slot) {
    return slot.CurrentGear() ? slot.CurrentGear()->LV : 0;
}

// Counts only lines that are exactly "SaveData", one per save. Other info lines do not disturb the
// count, so tests can ask for an exact number of saves.
int SaveLines(const LogCapture& log) {
    int count = 0;
    for (const std::string& line : log.Infos())
        count += line == "SaveData";
    return count;
}

} // namespace

TEST_F(GameContralTest, UnlockPriceRisesWithTheUnlockLevel) {
    BoardWorld world({{"A", 0, {"."}}});
    // The index is the unlock level: prices[3] = 183 is what a reveal costs at WorldUnlockLv 3.
    const int prices[] = {135, 150, 165, 183, 202, 223, 247};
    for (int lv = 0; lv <= 6; ++lv) {
        DataContral::WorldUnlockLv = lv;
        EXPECT_EQ(world.Game().GetUnlockMoney(), prices[lv]) << "WorldUnlockLv " << lv;
    }
    // The loop left the level at 6, so a single raise must give 7.
    world.Game().UpWorldUnlockLv();
    EXPECT_EQ(DataContral::WorldUnlockLv, 7);
    // After some two hundred reveals the price no longer fits an int: it stays at the largest.
    DataContral::WorldUnlockLv = 250;
    EXPECT_EQ(world.Game().GetUnlockMoney(), std::numeric_limits<int>::max());
}

// In a drawn row, S is a plot that opens by itself and a dot is one that stays locked. The 4 is
// the number of slots, and true brings the panels into the scene.
TEST_F(GameContralTest, FirstStartOpensThePanelsAndTheLoadingPanelGoesAfterOneSecond) {
    BoardWorld world({{"A", 0, {"S."}}}, 4, true);
    world.Step(0.1f);
    EXPECT_EQ(DataContral::Money.ToFloat(), 500.0f);
    EXPECT_EQ(world.HouseCount(), 0);
    ASSERT_TRUE(UiProbe::RootsMainPanel());
    EXPECT_NE(UiProbe::OpenMain(), nullptr);
    EXPECT_NE(UiProbe::Load(), nullptr);
    // Four frames of 0.25 s after the first 0.1 s make 1.1 s, just past the second after which the
    // loading panel closes.
    world.Step(0.25f, 4);
    EXPECT_EQ(UiProbe::Load(), nullptr);
    EXPECT_NE(UiProbe::OpenMain(), nullptr);
}

TEST_F(GameContralTest, APanelThatCannotOpenIsLoggedAndTheGameStartsWithoutIt) {
    BoardWorld world({{"A", 0, {"S."}}}, 4, true);
    // Replaces the panel's template with a bare object that has no LoadPanel component, so opening
    // the panel must fail.
    world.Scene().Templates().Add("UI/LoadPanel", engine::GameObject::CreateDetached("LoadPanel"));
    LogCapture log;
    EXPECT_NO_THROW(world.Step(0.1f));
    EXPECT_NE(UiProbe::OpenMain(), nullptr);
    // ASSERT and not EXPECT, because the next line reads element 0.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"UI/LoadPanel\""), std::string::npos) << log.Errors()[0];
    // The failed panel must not hold up the rest of the start: the S plot still opens.
    world.Step(0.25f, 5);
    EXPECT_EQ(world.Block(0, 0, 0).State, BlockState::UnLock);
}

TEST_F(GameContralTest, AGoneSceneLeavesNoInstanceOrListenerBehind) {
    // The second run builds a world on whatever the first one left in the static state, so
    // leftovers of a destroyed scene would show here too.
    for (int run = 0; run < 2; ++run) {
        BoardWorld world({{"A", 0, {"S.."}}}, 2, true);
        world.Step(0.25f, 5); // priced blocks listen to money changes, all to track raises
        world.Put(world.Block(0, 0, 0), 1);
        world.PutOnSlot(0, 1);
    }
    EXPECT_EQ(GameContral::Inst, nullptr);
    EXPECT_FALSE(UiProbe::HasRoot());
    EXPECT_EQ(CameraControl::Inst, nullptr);
    // From here on no scene exists. Changing money and triggering events would call into destroyed
    // objects if a listener had stayed registered.
    DataContral::Money = 1e6f;
    EXPECT_FALSE(DataContral::NumItemData.CanUp()); // no slot row to fill
    EvtDispatcher::Trigger(Events::OnLvAdd, {3});
    UiProbe::SetMoney(1.0f);
    // 1000001 is below 2^24, so a float holds it exactly and an exact comparison works.
    EXPECT_EQ(DataContral::Money.ToFloat(), 1e6f + 1.0f);
}

TEST_F(GameContralTest, RestoresSlotHousesAfterTheAreasInOrder) {
    // One level per plot: a level 1 house on the first plot, nothing on the second.
    SaveStore::SaveIntList("A", {1, 0});
    SaveStore::SaveInt("AB0_0State", 2); // a house stands on an open plot only
    SaveStore::SaveIntArray("BirthPlaces", {0, 3, 0, 1});
    BoardWorld world({{"A", 0, {"S."}}});
    world.Step(0.1f);
    // Houses are named by a running number as they are created, so the names reveal the order: the
    // area's house is "1", then slot 1 gets "2" and slot 3 gets "3". Empty slots use up no number.
    EXPECT_EQ(world.Block(0, 0, 0).currentHouse->Object().Name(), "1");
    EXPECT_EQ(SlotLevel(world.Slot(0)), 0);
    EXPECT_EQ(SlotLevel(world.Slot(1)), 3);
    EXPECT_EQ(world.Slot(1).CurrentGear()->Object().Name(), "2");
    EXPECT_EQ(SlotLevel(world.Slot(2)), 0);
    EXPECT_EQ(SlotLevel(world.Slot(3)), 1);
    EXPECT_EQ(world.Slot(3).CurrentGear()->Object().Name(), "3");
    EXPECT_EQ(world.Slot(3).CurrentGear()->Object().Parent(), &world.Slot(3).Object());
    EXPECT_EQ(world.Game().Gears.size(), 3u);
}

// A row that is too short is filled with empty slots and one that is too long is cut. A level out
// of range leaves its slot empty and logs one error, so {9, 0, -2} gives two errors; the 0 is a
// plain empty slot.
TEST_F(GameContralTest, StoredSlotRowsOfTheWrongLengthOrWithBadLevelsFitTheSlots) {
    struct Case {
        std::vector<int> Stored;
        std::vector<int> Restored;
        int Errors;
    };
    const Case cases[] = {
        {{2}, {2, 0, 0}, 0},
        {{1, 2, 3, 4, 5}, {1, 2, 3}, 0},
        {{9, 0, -2}, {0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SaveStore::SaveIntArray("BirthPlaces", c.Stored);
        // The capture starts before the world is built, so errors logged while the stored row is
        // restored are caught.
        LogCapture log;
        BoardWorld world({{"A", 0, {"S"}}}, 3);
        world.Step(0.1f);
        EXPECT_EQ(world.Game().SlotLevels(), c.Restored);
        ASSERT_EQ(static_cast<int>(log.Errors().size()), c.Errors);
        for (const std::string& line : log.Errors())
            EXPECT_NE(line.find("\"BirthPlaces\""), std::string::npos) << line;
    }
}

TEST_F(GameContralTest, BoughtHousesFillTheFirstFreeSlot) {
    BoardWorld world({{"A", 0, {"S"}}}, 3);
    world.Step(0.1f);
    world.PutOnSlot(0, 1);
    world.PutOnSlot(1, 1);
    EXPECT_TRUE(world.Game().HasEmptyPlace());
    // Plenty of money, so that CanUp depends on the free slot alone. The same amount is set again
    // below, where the full slots must be the reason for the refusal.
    DataContral::Money = 1e6f;
    EXPECT_TRUE(DataContral::NumItemData.CanUp());
    world.Game().AddGear(2);
    EXPECT_EQ(SlotLevel(world.Slot(2)), 2);
    // A bought house appears at a tenth of its size and has grown to full size within the 0.3 s
    // stepped next.
    EXPECT_FLOAT_EQ(world.Slot(2).CurrentGear()->Object().LocalScale().x, 0.1f);
    world.Step(0.05f, 6);
    EXPECT_FLOAT_EQ(world.Slot(2).CurrentGear()->Object().LocalScale().x, 1.0f);

    EXPECT_FALSE(world.Game().HasEmptyPlace());
    DataContral::Money = 1e6f;
    EXPECT_FALSE(DataContral::NumItemData.CanUp());
    // With no free slot AddGear creates nothing: the count stays at the two houses put there and
    // the one bought.
    world.Game().AddGear(1);
    EXPECT_EQ(world.HouseCount(), 3);
}

TEST_F(GameContralTest, SavesOnceWhenFocusIsLostAndNotWhenItComesBack) {
    BoardWorld world({{"A", 0, {"S."}}});
    world.Step(0.25f, 5);
    world.Put(world.Block(0, 0, 0), 2);
    world.PutOnSlot(1, 4);
    DataContral::Money = 1234.5f;
    DataContral::MergeNum = 7;
    // No frame is stepped after the changes above, so the only save that can be counted is the one
    // made by losing focus.
    LogCapture log;
    world.Scene().NotifyFocus(false);
    world.Scene().NotifyFocus(true);
    EXPECT_EQ(SaveLines(log), 1);
    EXPECT_EQ(SaveStore::LoadFloat("Money", 0.0f), 1234.5f);
    EXPECT_EQ(SaveStore::LoadInt("MergeNum", 0), 7);
    EXPECT_EQ(SaveStore::LoadIntList("A", {}), (std::vector<int>{2, 0}));
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}), (std::vector<int>{0, 4, 0, 0}));
    // Quitting saves again even though nothing has changed since the focus was lost.
    world.Scene().NotifyQuit();
    EXPECT_EQ(SaveLines(log), 2);
}

TEST_F(GameContralTest, SpaceKeyAddsOneBillion) {
    BoardWorld world({{"A", 0, {"S"}}});
    world.Step(0.1f);
    world.Scene().GetInput().KeyDown(engine::Key::Space);
    world.Step(0.1f);
    // Near 1e9 neighbouring floats lie 64 apart and EXPECT_FLOAT_EQ allows four steps, or 256. The
    // starting 500 is more than that, so it still counts in this comparison.
    EXPECT_FLOAT_EQ(DataContral::Money.ToFloat(), 500.0f + 1e9f);
    // The key was never released. Only the frame of the press adds money, so holding the key must
    // not add a second billion.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(DataContral::Money.ToFloat(), 500.0f + 1e9f);
}

TEST_F(GameContralTest, OnlyTheFirstAreaLeadsOn) {
    BoardWorld world({{"First", 0, {"S"}}, {"Second", 1, {"S"}}});
    world.Step(0.1f);
    engine::Routines& routines = world.Scene().GetRoutines();
    // Other routines may already be waiting in the scene, so the test compares with this count and
    // not with zero. Leading on shows as exactly one more pending routine.
    const std::size_t before = routines.PendingCount();
    DataContral::CurrentAreaIndex = 1;
    world.Game().ToNextIsland();
    EXPECT_EQ(routines.PendingCount(), before);
    DataContral::CurrentAreaIndex = 0;
    world.Game().ToNextIsland();
    EXPECT_EQ(routines.PendingCount(), before + 1);
}

TEST_F(GameContralTest, TutorialArrowStartsHiddenAndFollowsTheTutorial) {
    BoardWorld world({{"A", 0, {"S"}}});
    GameContral& game = world.Game();
    // Checked before any frame is stepped: the arrow is hidden as soon as the world is built.
    EXPECT_FALSE(game.TutorialArrow->ActiveSelf());
    game.ShowTutorialArrow({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(game.TutorialArrow->ActiveSelf());
    EXPECT_EQ(game.TutorialArrow->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    game.HideTutorialArrow();
    EXPECT_FALSE(game.TutorialArrow->ActiveSelf());
}

// A kill may come at any frame: after each frame the store holds one whole progress, every
// change of that frame included. Each change is checked on a restart, as after a kill.
TEST_F(GameContralTest, EveryChangeIsSavedWholeWithTheNextFrame) {
    BoardWorld world({{"A", 0, {"S.."}}});
    world.Step(0.25f, 5);
    // Saves the start state, so that the frame after the first change has only that change to
    // write.
    world.Game().SaveData();

    // Change runs in the live world and Check in the restarted one. Both look their blocks up
    // through world each time, because a reference taken before a restart would point into the old
    // scene. The cases share one store and build on each other: "house picked up" needs the house
    // that "house placed" left there, so their order matters.
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::function<void()> Check;
    };
    const Case cases[] = {
        {"unlock bought",
         [&] {
             BaseBlock& locked = world.Block(0, 0, 1);
             // The price plus 40, so exactly 40 must remain after the purchase.
             DataContral::Money = locked.Money + 40.0f;
             world.Game().SaveData();
             locked.ClickCB();
         },
         [&] {
             EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::UnLock);
             EXPECT_EQ(DataContral::Money.ToFloat(), 40.0f);
         }},
        {"house on a slot", [&] { world.PutOnSlot(0, 2); },
         [&] { EXPECT_EQ(SlotLevel(world.Slot(0)), 2); }},
        {"house placed", [&] { world.Put(world.Block(0, 0, 0), 3); },
         [&] { ASSERT_TRUE(world.HouseOn(world.Block(0, 0, 0))); }},
        {"house picked up",
         [&] {
             // Inside a lambda a failed ASSERT leaves only the lambda; the loop below carries on
             // with its steps.
             ASSERT_TRUE(world.HouseOn(world.Block(0, 0, 0)));
             world.HouseOn(world.Block(0, 0, 0))->Lock();
         },
         [&] { EXPECT_FALSE(world.HouseOn(world.Block(0, 0, 0))); }},
        {"track bought", [&] { DataContral::IncomeLV += 1; },
         [&] { EXPECT_EQ(DataContral::IncomeLV, 2); }},
        {"second area opened", [&] { DataContral::CurrentAreaIndex = 1; },
         [&] { EXPECT_EQ(DataContral::CurrentAreaIndex, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Change();
        LogCapture log;
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(SaveLines(log), 1);
        // A second frame without changes must not save, which shows that saving follows changes
        // and not frames.
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(SaveLines(log), 1) << "nothing changed since";
        world.Restart();
        // The stored progress is put back on the first frames after a restart, so Check needs this
        // step.
        world.Step(1.0f / 60.0f);
        c.Check();
    }
}

// A block is bought and the game is killed before the next frame: both the money and the block
// are as they were, never the block open with the money back.
TEST_F(GameContralTest, AKillBeforeTheNextFrameKeepsTheLastWholeSave) {
    BoardWorld world({{"A", 0, {"S.."}}});
    world.Step(0.25f, 5);
    BaseBlock& locked = world.Block(0, 0, 1);
    DataContral::Money = locked.Money;
    // This frame stores the money, equal to the price, together with the plot still locked. That
    // is the state the restart must bring back.
    world.Step(1.0f / 60.0f);
    // The purchase is made in memory only: no frame runs between it and the restart.
    locked.ClickCB();
    world.Restart();
    world.Step(0.1f);
    EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::Lock);
    EXPECT_EQ(DataContral::Money.ToFloat(), world.Block(0, 0, 1).Money);
}

// Income alone does not save with the next frame as the changes above do; it waits for
// IncomeSaveInterval.
TEST_F(GameContralTest, GrowingMoneyIsSavedEveryFewSeconds) {
    BoardWorld world({{"A", 0, {"S"}}});
    world.Step(0.25f, 5);
    world.Game().SaveData();
    LogCapture log;
    const float frame = 1.0f / 60.0f;
    const int framesPerSave = static_cast<int>(GameContral::IncomeSaveInterval / frame);
    // Stops two frames short of the interval and then steps four more, so the save falls inside
    // the second loop even if rounding shifts it by a frame.
    for (int i = 0; i < framesPerSave - 2; ++i) {
        DataContral::Money += 1.0f;
        world.Step(frame);
    }
    EXPECT_EQ(SaveLines(log), 0);
    for (int i = 0; i < 4; ++i) {
        DataContral::Money += 1.0f;
        world.Step(frame);
    }
    EXPECT_EQ(SaveLines(log), 1);
    EXPECT_GT(SaveStore::LoadFloat("Money", -1.0f), 500.0f);
    // Money that stands still is not saved again.
    world.Step(frame, framesPerSave * 2);
    // The second save stores the money added after the first one. Two whole intervals pass here,
    // yet only one save is made.
    EXPECT_EQ(SaveLines(log), 2);
    world.Step(frame, framesPerSave * 2);
    EXPECT_EQ(SaveLines(log), 2);
}

// A child process saves over and over, each time with every value set to its round number; it
// is killed at some point of a save. The store must then hold one round entirely.
TEST_F(GameContralTest, KillDuringASaveLeavesOneWholeRound) {
    // Closed before the fork, so the child inherits no open store and opens its own on the same
    // path.
    engine::SaveStore::Close();
    // The child sends one byte after each finished save, which tells the parent how far it has
    // come.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        engine::SaveStore::Open(store.Path());
        BoardWorld world({{"A", 0, {"S.........", ".........."}}});
        world.Step(0.25f, 5);
        BaseHouse& onBlock = world.Put(world.Block(0, 0, 0), 1);
        BaseHouse& onSlot = world.PutOnSlot(0, 1);
        // The bound only ends a child that is never killed.
        for (int round = 1; round < 100000; ++round) {
            DataContral::Money = static_cast<float>(round);
            for (int* field :
                 {&DataContral::WorldUnlockLv, &DataContral::CurrentAreaIndex,
                  &DataContral::IncomeLV, &DataContral::NumLV, &DataContral::SpeedLV,
                  &DataContral::CreatHouseNum, &DataContral::NewHouseLV, &DataContral::MergeNum})
                *field = round;
            // Keeps the levels between 1 and 5: round 7 gives 7 % 5 + 1 = 3.
            onBlock.LV = onSlot.LV = round % 5 + 1;
            world.Game().SaveData();
            const char note = 1;
            [[maybe_unused]] const auto written = ::write(ready[1], &note, 1);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    // Each read waits for a finished save. After three the child goes on saving, so the kill lands
    // at an arbitrary point of a later round.
    char notes[3];
    for (char& note : notes)
        ASSERT_EQ(::read(ready[0], &note, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);

    // Opened again only after waitpid, when the child is gone and can write no more.
    engine::SaveStore::Open(store.Path());
    // One value names the round, and all the others are compared with it. It is at least 3,
    // because three saves were reported before the kill.
    const int round = SaveStore::LoadInt("MergeNum", -1);
    ASSERT_GE(round, 3);
    EXPECT_EQ(SaveStore::LoadFloat("Money", -1.0f), static_cast<float>(round));
    for (const char* key : {"WorldUnlockLv", "CurrentAreaIndex", "IncomeLV", "NumLV", "SpeedLV",
                            "CreatHouseNum", "NewHouseLV"})
        EXPECT_EQ(SaveStore::LoadInt(key, -1), round) << key;
    // Slot 0 and plot 0 held the two houses whose level followed the round. On a missing list at()
    // throws, which fails the test too.
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}).at(0), round % 5 + 1);
    EXPECT_EQ(SaveStore::LoadIntList("A", {}).at(0), round % 5 + 1);
}
