#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BuffBlock.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "core/SaveKeys.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/save/SaveStore.h"
#include "ui/BuffPanel.h"

using engine::GameObject;
using engine::SaveStore;

namespace {

// The real landmark template's range is the ring of plots around it and two more either way
// along its row. "S.B.B." puts two landmarks two plots apart, each in the other's range, with
// the plot between them in both.
class BuffBlockTest : public ::testing::Test {
protected:
    TempStore store;
    TutorialSeen seen;

    static void Stored(const std::string& block, BlockState state) {
        SaveStore::SaveInt(SaveKeys::BlockState("A" + block), static_cast<int>(state));
    }

    // Plain plots unlocked, landmarks locked, as after a while of play.
    static std::unique_ptr<BoardWorld> LandmarkRow() {
        for (const char* plot : {"B0_1", "B0_3", "B0_5"})
            Stored(plot, BlockState::UnLock);
        for (const char* landmark : {"B0_2", "B0_4"})
            Stored(landmark, BlockState::Lock);
        auto world =
            std::make_unique<BoardWorld>(std::vector<AreaMap>{{"A", 0, {"S.B.B."}}}, 4, true, true);
        world->Step(0.25f, 5);
        return world;
    }

    static BuffBlock& Landmark(BoardWorld& world, int column) {
        return dynamic_cast<BuffBlock&>(world.Block(0, 0, column));
    }

    // Taps a locked landmark with money enough and waits for its unlock to land.
    static void Buy(BoardWorld& world, BuffBlock& landmark) {
        DataContral::Money = landmark.Money;
        landmark.ClickCB();
        world.Step(0.1f, 6);
    }

    static void MakeSpeedLandmark(BuffBlock& landmark) {
        landmark.buffType = BuffType::SpeedBuff;
        landmark.BuffValue = 0.5f;
    }

    // What the block pays at its next payment, through its own timer.
    static float NextPayment(BoardWorld& world, BaseBlock& block) {
        const float before = DataContral::Money.ToFloat();
        world.Step(0.05f, static_cast<int>(block.RewardTime / 0.05f) + 2);
        return DataContral::Money.ToFloat() - before;
    }
};

int Markers(const BaseBlock& block, const std::string& name) {
    int count = 0;
    for (int i = 0; i < block.UnlockTra->ChildCount(); ++i)
        count += block.UnlockTra->GetChild(i)->Name() == name;
    return count;
}

} // namespace

TEST_F(BuffBlockTest, IncomeBuffsOfTwoLandmarksAddUpAndNeverReachALandmark) {
    auto owned = LandmarkRow();
    BoardWorld& world = *owned;
    BuffBlock& left = Landmark(world, 2);
    BuffBlock& right = Landmark(world, 4);
    left.BuffValue = 0.2f;
    right.BuffValue = 0.3f;
    Buy(world, left);
    Buy(world, right);

    BaseBlock& between = world.Block(0, 0, 3);
    EXPECT_FLOAT_EQ(between.IncomeBuff, 0.5f);
    EXPECT_EQ(Markers(between, "IncomeBuff"), 2);
    // Three plots away is out of range.
    EXPECT_FLOAT_EQ(world.Block(0, 0, 1).IncomeBuff, 0.2f);
    EXPECT_FLOAT_EQ(world.Block(0, 0, 0).IncomeBuff, 0.2f);
    EXPECT_FLOAT_EQ(world.Block(0, 0, 5).IncomeBuff, 0.3f);
    // Each covers the other, yet neither is buffed nor takes a house.
    EXPECT_EQ(left.IncomeBuff, 0.0f);
    EXPECT_EQ(right.IncomeBuff, 0.0f);
    EXPECT_FALSE(left.ChackCanPutDown(world.PutOnSlot(0, 1)));

    world.Put(between, 2);
    EXPECT_FLOAT_EQ(NextPayment(world, between), 18.0f * 1.5f);
    EXPECT_NE(UiProbe::Buff(), nullptr);
}

TEST_F(BuffBlockTest, APlotInsideBothTheSphereAndABoxIsBuffedOnce) {
    auto owned = LandmarkRow();
    BoardWorld& world = *owned;
    BuffBlock& left = Landmark(world, 2);
    // Columns 1 and 3 are in the ring and on the row, column 0 only on the row; the other
    // landmark is on the row too.
    std::vector<std::string> names;
    for (const engine::Ref<BaseBlock>& block : left.BuffSideBlock)
        names.push_back(block->Object().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"B0_1", "B0_3", "B0_0"}));
    Buy(world, left);
    EXPECT_FLOAT_EQ(world.Block(0, 0, 3).IncomeBuff, left.BuffValue);
}

TEST_F(BuffBlockTest, TheRangeShapesAreNeverFoundByAPickOrAnOverlap) {
    auto owned = LandmarkRow();
    BoardWorld& world = *owned;
    const BuffBlock& left = Landmark(world, 2);
    engine::Physics& physics = world.Scene().GetPhysics();
    const GameObject* range = left.Object().Find("BuffRange");
    ASSERT_NE(range, nullptr);
    for (const engine::Collider* found :
         physics.OverlapSphere(left.Object().Position(), 4.0f, engine::Physics::AllLayers))
        EXPECT_FALSE(found->Object().IsDescendantOf(*range)) << found->Object().Path();
    // Over open water beside the landmark, inside its ring: nothing to hit.
    engine::RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(
        {left.Object().Position() + glm::vec3(0.0f, 5.0f, 0.9f), glm::vec3(0.0f, -1.0f, 0.0f)},
        hit));
}

TEST_F(BuffBlockTest, AfterARestartBuffedPlotsPayTheSameAndNoPanelOpens) {
    auto owned = LandmarkRow();
    BoardWorld& world = *owned;
    MakeSpeedLandmark(Landmark(world, 4));
    BuffBlock& left = Landmark(world, 2);
    BuffBlock& right = Landmark(world, 4);
    Buy(world, left);
    Buy(world, right);
    DataContral::SpeedLV = 3; // a speed value of 1: the speed buff only acts once raised
    EvtDispatcher::Trigger(Events::OnLvAdd, {BaseItemData::SpeedID});

    BaseBlock& between = world.Block(0, 0, 3);
    const float rewardTime = between.RewardTime;
    const float rewardValue = between.RewardValue;
    EXPECT_FLOAT_EQ(rewardTime, ((1.0f * -0.01f) * 1.5f + 1.0f) * 3.0f + 0.25f);
    EXPECT_FLOAT_EQ(rewardValue, 5.0f * 1.2f);
    EXPECT_EQ(Markers(between, "SpeedBuff"), 1);

    DataContral::SaveData();
    world.Restart(); // built, not started: the landmark is the scene's again before it restores
    MakeSpeedLandmark(Landmark(world, 4));
    world.Step(0.25f, 5);
    BaseBlock& again = world.Block(0, 0, 3);
    EXPECT_EQ(UiProbe::Buff(), nullptr);
    EXPECT_EQ(again.RewardTime, rewardTime);
    EXPECT_EQ(again.RewardValue, rewardValue);
    EXPECT_EQ(Markers(again, "IncomeBuff") + Markers(again, "SpeedBuff"), 2);
    world.Put(again, 1);
    EXPECT_FLOAT_EQ(NextPayment(world, again), rewardValue);
}
