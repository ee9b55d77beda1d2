/*
 * Plays small boards, drawn as rows of characters, to check when a block pays, how much, in which
 * order, and how it is unlocked, revealed, priced, saved and loaded again. Most tests build a
 * BoardWorld, let the starting blocks unlock, seat houses by level, step fixed frames, then
 * compare the global money, the block's timer or the stored keys. DataContral, the event
 * dispatcher and SaveStore are shared by the whole process, so a test sets their values only at
 * the point where the world under test will use them. The exact comparisons rest on frame lengths
 * that binary floats hold without rounding.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "platform/interface/TextWidget.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

using engine::SaveStore;

namespace {

class BaseBlockTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the store exists before the test body runs
    // and outlives every BoardWorld made in it.
    TempStore store;

    // Unlocks the starting blocks (they unlock themselves one second after start).
    static void Settle(BoardWorld& world) { world.Step(0.25f, 5); }
};

// Follows LockTra, its child "Num" and that child's TextWidget without checks, so the block must
// have all three.
std::string PriceText(BaseBlock& block) {
    return block.LockTra->Find("Num")->GetComponent<engine::TextWidget>()->Text;
}

// Each announced money change, as the amount it added.
class Payments {
public:
    // Registers under this object's own address, which lets the destructor take off this listener
    // with a handler that does nothing. The handler captures this, so the object must not be
    // copied and must be gone before its listener could be called again.
    Payments() {
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtListener::Keyed(key(), [this](const EvtArgs&) {
                                       Amounts.push_back(DataContral::Money.ToFloat() - last_);
                                       last_ = DataContral::Money.ToFloat();
                                   }));
    }
    ~Payments() {
        EvtDispatcher::RemoveListener(Events::OnMoneyChange,
                                      EvtListener::Keyed(key(), [](const EvtArgs&) {}));
    }
    Payments(const Payments&) = delete;
    Payments& operator=(const Payments&) = delete;

    std::vector<float> Amounts;

private:
    const void* key() const { return this; }
    // Starts at the money held on construction, so create the object after the set-up: earlier
    // income then stays out of the first amount.
    float last_ = DataContral::Money.ToFloat();
};

// A sixteenth of a second is a power of two, so adding it up frame by frame gives no rounding
// error and the tests can tell "at 3.25 s" from "past 3.25 s".
constexpr float kFrame = 0.0625f; // 52 frames are 3.25 s exactly: the 53rd pays

// A block made during play on the first area, not yet started.
BaseBlock& MakeBlock(BoardWorld& world) {
    return world.Scene()
        .CreateObject("Late", world.Area(0).BaseBlocksTra.Get())
        .AddComponent<BaseBlock>();
}

// Lets the block start, then opens it as a bought block would be.
void Unlock(BoardWorld& world, BaseBlock& block) {
    // The step comes first so that the block's own start is over before its state is overwritten.
    // The state is set directly, without a price or an animation, so RefreshValue has to be called
    // by hand to work out the rates.
    world.Step(kFrame);
    block.State = BlockState::UnLock;
    block.RefreshValue({});
}

} // namespace

TEST_F(BaseBlockTest, PaysTheLevelFactorOncePerIntervalAndOnceAFrameAtMost) {
    // Each level pays 3.6 times the one below: 5, 5 x 3.6 = 18, 18 x 3.6 = 64.8 and so on.
    const float amounts[] = {5.0f, 18.0f, 64.8f, 233.28f, 839.808f, 3023.3088f};
    for (int lv = 1; lv <= 6; ++lv) {
        SCOPED_TRACE(lv);
        BoardWorld world({{"A", 0, {"S"}}});
        Settle(world);
        BaseBlock& block = world.Block(0, 0, 0);
        ASSERT_EQ(block.State, BlockState::UnLock);
        world.Put(block, lv);
        const float before = DataContral::Money.ToFloat();
        // 3.25 s exactly is not past the interval; the next frame pays.
        world.Step(0.0625f, 52);
        EXPECT_EQ(DataContral::Money.ToFloat(), before);
        world.Step(0.0625f);
        EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, amounts[lv - 1]);
        // The timer stood at 53 x 0.0625 = 3.3125 s when it paid; it goes back to zero and does
        // not carry the 0.0625 s over.
        EXPECT_EQ(block.TimeValue, 0.0f);
        // A frame far longer than the interval still pays once.
        world.Step(100.0f);
        // 100 s would hold 30 whole intervals, yet the total grows by a single payment.
        EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, 2 * amounts[lv - 1]);
    }
}

TEST_F(BaseBlockTest, TapBoostRunsTheTimerEightTimesFaster) {
    BoardWorld world({{"A", 0, {"S"}}});
    Settle(world);
    world.Put(world.Block(0, 0, 0), 1);
    CameraControl::Inst->HasBuff = true;
    const float before = DataContral::Money.ToFloat();
    // An eighth of the timer step wanted: 0.015625 x 8 = 0.125, again exact in binary.
    world.Step(0.015625f, 26); // 26 x 0.125 = 3.25 s of timer
    EXPECT_EQ(DataContral::Money.ToFloat(), before);
    world.Step(0.015625f);
    EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, 5.0f);
}

TEST_F(BaseBlockTest, BlocksDueInOneFramePayInTheirCreationOrderWhateverOrderTheirHousesCameIn) {
    BoardWorld world({{"A", 0, {"SSS"}}});
    Settle(world);
    // Houses arrive from right to left with levels 3, 2, 1, so column 0 holds level 1. Payments of
    // 5, 18, 64.8 therefore show the order of the columns, while the order of arrival would give
    // 64.8 first.
    for (const int column : {2, 1, 0})
        world.Put(world.Block(0, 0, column), column + 1);
    Payments payments;
    world.Step(kFrame, 53);
    const float expected[] = {5.0f, 18.0f, 64.8f};
    ASSERT_EQ(payments.Amounts.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(payments.Amounts[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST_F(BaseBlockTest, TimerStandsStillWhileTheBlockIsOffAndGoesOnFromThere) {
    const struct {
        const char* Name;
        void (*Switch)(BaseBlock&, bool);
    } cases[] = {
        {"object inactive", [](BaseBlock& block, bool on) { block.Object().SetActive(on); }},
        {"component disabled", [](BaseBlock& block, bool on) { block.SetEnabled(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        BoardWorld world({{"A", 0, {"S"}}});
        Settle(world);
        BaseBlock& block = world.Block(0, 0, 0);
        world.Put(block, 1);
        world.Step(kFrame, 20);
        c.Switch(block, false);
        const float before = DataContral::Money.ToFloat();
        // 80 frames are 5 s, longer than a whole interval, so a timer that still ran would have
        // paid here.
        world.Step(kFrame, 80);
        EXPECT_EQ(block.TimeValue, 1.25f);
        c.Switch(block, true);
        // 20 frames before the pause and 32 after it make 52, exactly 3.25 s; a timer that had
        // started again from zero would stand at only 2 s.
        world.Step(kFrame, 32);
        EXPECT_EQ(DataContral::Money.ToFloat(), before);
        world.Step(kFrame);
        EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, 5.0f);
        EXPECT_EQ(block.TimeValue, 0.0f);
    }
}

TEST_F(BaseBlockTest, ABlockDestroyedInTheFrameItIsDueStillPaysAndAHouseDestroyedStopsItsTimer) {
    BoardWorld world({{"A", 0, {"S.S"}}});
    Settle(world);
    BaseBlock& doomed = world.Block(0, 0, 0);
    BaseBlock& kept = world.Block(0, 0, 2);
    world.Put(doomed, 1);
    world.Step(kFrame, 40);
    // Seated 40 frames after the other house, so this block is not due when the doomed one pays. A
    // payment from it would show as 18, not 5.
    BaseHouse& house = world.Put(kept, 2);
    world.Step(kFrame, 12); // the doomed block's timer at 3.25 s: its next frame pays
    Payments payments;
    world.Scene().Destroy(doomed.Object()); // torn down at the end of the next frame
    world.Scene().Destroy(house.Object());
    world.Step(kFrame);
    ASSERT_EQ(payments.Amounts.size(), 1u);
    EXPECT_FLOAT_EQ(payments.Amounts[0], 5.0f);
    // 12 frames before the Destroy call and one after it: the house is still there during the
    // frame that ends with its removal, so that frame counts too.
    EXPECT_EQ(kept.TimeValue, 13 * kFrame);
    world.Step(kFrame, 100);
    EXPECT_EQ(payments.Amounts.size(), 1u);
    EXPECT_EQ(kept.TimeValue, 13 * kFrame);
}

TEST_F(BaseBlockTest, ABlockTornDownTheFrameBeforeItIsDueIsNeitherPaidNorReadAgain) {
    BoardWorld world({{"A", 0, {"S"}}});
    Settle(world);
    BaseBlock& doomed = world.Block(0, 0, 0);
    world.Put(doomed, 1);
    world.Step(kFrame, 51);
    // The reference to the block is dead once the next frame ends, so the test listens for
    // payments and does not touch the block again.
    Payments payments;
    world.Scene().Destroy(doomed.Object()); // torn down at the end of the 52nd frame
    world.Step(kFrame, 2);                  // the 53rd would have paid
    EXPECT_TRUE(payments.Amounts.empty());
}

TEST_F(BaseBlockTest, ABlockMadeDuringPlayPaysLikeTheOthers) {
    BoardWorld world({{"A", 0, {"S"}}});
    Settle(world);
    BaseBlock& late = MakeBlock(world);
    Unlock(world, late);
    // The frame spent in Unlock ran without a house and adds nothing to the timer: the 52 frames
    // are counted from here.
    world.Put(late, 1);
    const float before = DataContral::Money.ToFloat();
    world.Step(kFrame, 52);
    EXPECT_EQ(DataContral::Money.ToFloat(), before);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, 5.0f);
}

TEST_F(BaseBlockTest, ABlockMadeInTheTimerPlaceOfADestroyedOneStartsAtZeroAndPaysAfterOlderBlocks) {
    BoardWorld world({{"A", 0, {"S.S"}}});
    Settle(world);
    BaseBlock& doomed = world.Block(0, 0, 0);
    BaseBlock& older = world.Block(0, 0, 2);
    world.Put(doomed, 1);
    world.Step(kFrame, 20);
    world.Scene().Destroy(doomed.Object());
    // The teardown happens at the end of this frame; it must be over before the new block is made,
    // or the old timer place would still be taken.
    world.Step(kFrame);
    BaseBlock& late = MakeBlock(world);
    // The destroyed block had run for more than a second, and none of that time may show up in the
    // new one.
    EXPECT_EQ(late.TimeValue, 0.0f);
    EXPECT_EQ(late.RewardTime, 0.0f);
    Unlock(world, late);
    // Seated before the older block's house and with a different level, so the amounts 5 then 18
    // prove that the older block pays first.
    world.Put(late, 2);
    world.Put(older, 1);
    Payments payments;
    world.Step(kFrame, 53);
    ASSERT_EQ(payments.Amounts.size(), 2u);
    EXPECT_FLOAT_EQ(payments.Amounts[0], 5.0f);
    EXPECT_FLOAT_EQ(payments.Amounts[1], 18.0f);
}

TEST_F(BaseBlockTest, ABlockInASceneWithoutAGameControllerRunsItsOwnTimer) {
    DataContral::LoadData(); // the tracks at their first levels, as a controller would load them
    engine::World world;
    engine::Scene& scene = world.GetScene();
    BaseBlock& block = scene.CreateObject("Block").AddComponent<BaseBlock>();
    BaseHouse& house = scene.CreateObject("House").AddComponent<BaseHouse>();
    house.LV = 1;
    scene.Step(kFrame);
    // Guards the point of the test: a controller left by an earlier world could run the timer and
    // hide a block that cannot do so itself.
    ASSERT_EQ(GameContral::Inst, nullptr);
    block.RefreshValue({});
    block.Add(house);
    const float before = DataContral::Money.ToFloat();
    for (int i = 0; i < 52; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(DataContral::Money.ToFloat(), before);
    scene.Step(kFrame);
    EXPECT_FLOAT_EQ(DataContral::Money.ToFloat() - before, 5.0f);
}

TEST_F(BaseBlockTest, RatesFollowTheTracksButNotTheNumberTrack) {
    BoardWorld world({{"A", 0, {"S"}}});
    world.Step(0.1f);
    BaseBlock& block = world.Block(0, 0, 0);
    EXPECT_FLOAT_EQ(block.RewardTime, 3.25f);
    EXPECT_FLOAT_EQ(block.RewardValue, 5.0f);

    // Worked through: 0.5 x (3 - 1) = 1, so the interval is 3 x 0.99 + 0.25 = 3.22 s. The new
    // levels show in the block only after an event for a track other than 2.
    DataContral::SpeedLV = 3; // speed value 1: the 3 s part shrinks by 1 %
    DataContral::IncomeLV = 4;
    EvtDispatcher::Trigger(Events::OnLvAdd, {2});
    EXPECT_FLOAT_EQ(block.RewardTime, 3.25f);
    EXPECT_FLOAT_EQ(block.RewardValue, 5.0f);
    EvtDispatcher::Trigger(Events::OnLvAdd, {3});
    EXPECT_FLOAT_EQ(block.RewardTime, 3.22f);
    EXPECT_FLOAT_EQ(block.RewardValue, 8.0f);

    // AddBuff works the rates out again without an event: 8 x (1 + 0.5) = 12, and the speed value
    // 1 x (1 + 1) = 2 takes 2 % off the 3 s part.
    block.AddBuff(BuffType::IncomeBuff, 0.5f);
    block.AddBuff(BuffType::SpeedBuff, 1.0f);
    EXPECT_FLOAT_EQ(block.RewardValue, 12.0f);
    EXPECT_FLOAT_EQ(block.RewardTime, 3.0f * (1.0f - 0.02f) + 0.25f);
}

// The formula reaches its fixed 0.25 s where the speed value, 0.5 x (level - 1), times (1 + speed
// buffs) is 100, and would go below it beyond: a block never pays more often than every 0.25 s.
TEST_F(BaseBlockTest, NoSpeedLevelOrLandmarkMakesABlockPayMoreOftenThanEveryQuarterSecond) {
    struct Case {
        int SpeedLV;
        float SpeedBuff;
        float Interval;
    };
    // Level 126 with 0.6 gives 62.5 x 1.6 = 100, just at the limit. Level 136 gives 108, which
    // without the limit would be 0.01 s, and level 300 with 1.1 would go below zero. Level 100
    // stays under it: 49.5 leaves 3 x 0.505 + 0.25 = 1.765 s.
    for (const Case& c : {Case{126, 0.6f, 0.25f}, Case{136, 0.6f, 0.25f}, Case{201, 0.0f, 0.25f},
                          Case{300, 1.1f, 0.25f}, Case{100, 0.0f, 1.765f}}) {
        SCOPED_TRACE(c.SpeedLV);
        BoardWorld world({{"A", 0, {"S"}}});
        Settle(world);
        BaseBlock& block = world.Block(0, 0, 0);
        DataContral::SpeedLV = c.SpeedLV;
        // Needed even when the buff is 0: this call makes the block take up the speed level set on
        // the line before.
        block.AddBuff(BuffType::SpeedBuff, c.SpeedBuff);
        EXPECT_NEAR(block.RewardTime, c.Interval, 1e-4f);
        world.Put(block, 1);
        const float before = DataContral::Money.ToFloat();
        world.Step(1.0f / 60.0f, 600); // 10 s
        // 10 s hold at most 40 quarter seconds. It is an upper bound because a payment waits for a
        // frame past the interval and the timer then restarts from zero.
        EXPECT_LE(DataContral::Money.ToFloat() - before, 40 * block.RewardValue);
    }
}

TEST_F(BaseBlockTest, ARevealCountAtTheLargestIntStaysThere) {
    BoardWorld world({{"A", 0, {"S."}}});
    // A reveal normally adds one to this count; one more than the largest int would be signed
    // overflow, which is undefined in C++.
    DataContral::WorldUnlockLv = std::numeric_limits<int>::max();
    world.Step(0.25f, 5);
    EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::Lock);
    EXPECT_EQ(DataContral::WorldUnlockLv, std::numeric_limits<int>::max());
}

TEST_F(BaseBlockTest, StartingBlocksUnlockAfterOneSecondAndRevealTheirNeighboursAtRisingPrices) {
    // Both starting blocks reveal the middle one; only the first reveal counts.
    BoardWorld world({{"A", 0, {"S.S.."}}});
    BaseBlock& start = world.Block(0, 0, 0);
    BaseBlock& middle = world.Block(0, 0, 1);
    BaseBlock& far = world.Block(0, 0, 3);
    // 0.75 s is short of the one second; the two steps further down bring it to 1.25 s.
    world.Step(0.25f, 3);
    EXPECT_NE(start.State, BlockState::UnLock);
    EXPECT_FALSE(middle.Object().ActiveSelf());
    world.Step(0.25f, 2);
    EXPECT_EQ(start.State, BlockState::UnLock);
    EXPECT_EQ(middle.State, BlockState::Lock);
    EXPECT_EQ(middle.Money, 135.0f);
    EXPECT_EQ(PriceText(middle), "135");
    EXPECT_EQ(far.Money, 150.0f); // revealed by the second starting block, after the raise
    EXPECT_EQ(DataContral::WorldUnlockLv, 2);
    world.Step(0.01f); // the frame that saves what the last one changed
    // The key is the area's name, the block's name and the field: "A" + "B0_1" (row 0, column 1) +
    // "State". The stored 1 is Lock and 2 is UnLock. The default of -1 is none of these, so a
    // missing key fails the check.
    EXPECT_EQ(SaveStore::LoadInt("AB0_1State", -1), 1);
    EXPECT_EQ(SaveStore::LoadFloat("AB0_1money", -1.0f), 135.0f);
    EXPECT_EQ(SaveStore::LoadInt("AB0_0State", -1), 2);
    EXPECT_EQ(world.Area(0).UnlockNum, 2);
}

TEST_F(BaseBlockTest, TapUnlocksWhenTheMoneyReachesThePrice) {
    BoardWorld world({{"A", 0, {"S.."}}});
    Settle(world);
    BaseBlock& next = world.Block(0, 0, 1);
    ASSERT_EQ(next.Money, 135.0f);

    // One below the price: the tap must change neither the state nor the money.
    DataContral::Money = 134.0f;
    next.ClickCB();
    EXPECT_EQ(next.State, BlockState::Lock);
    EXPECT_EQ(DataContral::Money.ToFloat(), 134.0f);

    DataContral::Money = 135.0f;
    next.ClickCB();
    EXPECT_EQ(next.State, BlockState::UnLock);
    EXPECT_EQ(DataContral::Money.ToFloat(), 0.0f);
    EXPECT_EQ(world.Area(0).UnlockNum, 1);
    EXPECT_FALSE(world.Block(0, 0, 2).Object().ActiveSelf());

    // Saved with the money paid on the next frame, before the animation ends; the area counts it
    // and the reveal runs only once it has risen and landed again.
    world.Step(0.2f, 2);
    EXPECT_EQ(SaveStore::LoadInt("AB0_1State", -1), 2);
    EXPECT_EQ(SaveStore::LoadFloat("Money", -1.0f), 0.0f);
    EXPECT_EQ(world.Area(0).UnlockNum, 1);
    // Brings the animation from 0.4 s to 0.65 s, past the landing.
    world.Step(0.25f);
    EXPECT_EQ(world.Area(0).UnlockNum, 2);
    EXPECT_EQ(world.Block(0, 0, 2).State, BlockState::Lock);
    EXPECT_EQ(world.Block(0, 0, 2).Money, 150.0f);
    EXPECT_FLOAT_EQ(next.Object().Position().y, 0.0f);
}

TEST_F(BaseBlockTest, UnlockCutShortBeforeItLandsRevealsTheNeighboursAfterARestart) {
    // The spaces leave places without a block, so the lower block touches only the last one of the
    // upper row.
    BoardWorld world({{"A", 0, {"S..", "  ."}}});
    Settle(world);
    BaseBlock& bought = world.Block(0, 0, 1);
    DataContral::Money = bought.Money;
    bought.ClickCB();
    world.Step(0.2f); // still rising when the game ends
    world.Game().SaveData();
    world.Restart();
    // Far shorter than the one second a new starting block waits, so what is unlocked and revealed
    // here comes from the saved states.
    world.Step(0.1f);
    EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::UnLock);
    EXPECT_EQ(world.Block(0, 0, 2).State, BlockState::Lock);
    EXPECT_EQ(world.Block(0, 0, 2).Money, 150.0f);
    EXPECT_EQ(world.Block(0, 1, 2).State, BlockState::Hide); // not a neighbour of the bought one
    EXPECT_EQ(DataContral::WorldUnlockLv, 2);
    EXPECT_EQ(world.Area(0).UnlockNum, 2);
}

TEST_F(BaseBlockTest, RestartKeepsStatesAndStoredPrices) {
    {
        BoardWorld world({{"A", 0, {"S..", " . "}}});
        Settle(world);
        // Its only neighbours are absent or still locked, and a locked block reveals nothing.
        EXPECT_EQ(world.Block(0, 1, 1).State, BlockState::Hide);
        DataContral::WorldUnlockLv = 5; // later reveals would cost more
        world.Game().SaveData();
        world.Restart();
        world.Step(0.25f);
        EXPECT_EQ(DataContral::WorldUnlockLv, 5);
        // The starting block comes back unlocked at once, without waiting.
        EXPECT_EQ(world.Block(0, 0, 0).State, BlockState::UnLock);
        EXPECT_EQ(world.Block(0, 0, 1).State, BlockState::Lock);
        EXPECT_EQ(world.Block(0, 0, 1).Money, 135.0f);
        EXPECT_EQ(world.Block(0, 1, 1).State, BlockState::Hide);
        EXPECT_FALSE(world.Block(0, 1, 1).Object().ActiveSelf());
    }
}

TEST_F(BaseBlockTest, StoredPriceThatNoRevealGivesIsPricedAnewWithAnErrorNamingTheKey) {
    for (const float stored : {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(), -135.0f}) {
        SCOPED_TRACE(stored);
        SaveStore::SaveInt("AB0_1State", 1);
        SaveStore::SaveFloat("AB0_1money", stored);
        // Set up before the world, so that it catches what is logged while the blocks load.
        engine::LogCapture log;
        BoardWorld world({{"A", 0, {"S."}}});
        world.Step(0.1f);
        EXPECT_EQ(world.Block(0, 0, 1).Money, 135.0f);
        // The new price also replaces the bad one in the store, so the next start finds a usable
        // value.
        EXPECT_EQ(SaveStore::LoadFloat("AB0_1money", 0.0f), 135.0f);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("\"AB0_1money\""), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(BaseBlockTest, SavedStateOutsideTheEnumerationIsRefusedAndTheBlockStartsAfresh) {
    SaveStore::SaveInt("AB0_1State", 7);
    engine::LogCapture log;
    BoardWorld world({{"A", 0, {"S."}}});
    world.Step(0.1f);
    BaseBlock& odd = world.Block(0, 0, 1);
    EXPECT_EQ(odd.State, BlockState::Hide);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"AB0_1State\""), std::string::npos) << log.Errors()[0];
    // With the 0.1 s above this makes 1.1 s, enough for the starting block to unlock.
    world.Step(0.25f, 4);
    EXPECT_EQ(odd.State, BlockState::Lock); // revealed by its starting neighbour as in play
}

TEST_F(BaseBlockTest, NeighboursAreTheFourDirectOnes) {
    BoardWorld world({{"A", 0, {"...", "...", "..."}}});
    BaseBlock& centre = world.Block(0, 1, 1);
    std::vector<std::string> names;
    for (const auto& side : centre.SideBlock)
        names.push_back(side->Object().Name());
    // Forward (+z) is the row above, then back, left, right.
    EXPECT_EQ(names, (std::vector<std::string>{"B0_1", "B2_1", "B1_0", "B1_2"}));
    // A corner has two neighbours, and the sides without one are left out of the list instead of
    // being kept as empty entries.
    EXPECT_EQ(world.Block(0, 0, 0).SideBlock.size(), 2u);
}
