/*
 * Checks that the test map is built the way the game code expects to find it: plot states, layers,
 * birth places and house models. Each test makes its own world and then reads the map mostly
 * through the global instances that it sets up, so the world must be made first and stay alive
 * throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Const.h"
#include "helpers/TestMapWorld.h"

namespace {

// Turns a layer index into a one-bit mask, the form the Const values are compared in: layer 3
// gives 8.
int MaskOf(const engine::GameObject& object) {
    return 1 << object.Layer();
}

} // namespace

TEST(TestMap, StartsWithFourOpenPlotsWhoseNeighboursAreForSale) {
    TestMapWorld world;
    BlockArea& first = *GameContral::Inst->blockAreas.at(0);
    BlockArea& second = *GameContral::Inst->blockAreas.at(1);
    ASSERT_EQ(first.BaseBlocks.size(), 12u);
    ASSERT_EQ(second.BaseBlocks.size(), 5u);
    int open = 0;
    int forSale = 0;
    int landmarks = 0;
    for (const engine::Ref<BaseBlock>& block : first.BaseBlocks) {
        // Each comparison adds 0 or 1, so one pass counts all three kinds.
        open += block->State == BlockState::UnLock;
        forSale += block->State == BlockState::Lock;
        landmarks += block->m_Type == BlockType::Buff;
        EXPECT_EQ(MaskOf(block->Object()), Const::Block) << block->Object().Name();
    }
    EXPECT_EQ(open, 4);
    EXPECT_EQ(forSale, 5);      // every side neighbour of the four: the plots touch
    for (int i = 0; i < 4; ++i) // the plots the first-start tutorial uses
        EXPECT_EQ(first.BaseBlocks[i]->State, BlockState::UnLock) << i;
    EXPECT_EQ(landmarks, 1);
    // An area still locked hides its plots and shows its lock object instead.
    EXPECT_FALSE(second.BaseBlocksTra->ActiveInHierarchy());
    EXPECT_TRUE(second.LockTra->ActiveInHierarchy());
}

TEST(TestMap, CarriesWhatTheCameraControlPicksAgainst) {
    TestMapWorld world;
    ASSERT_NE(CameraControl::Inst, nullptr);
    EXPECT_TRUE(CameraControl::Inst->Cam && CameraControl::Inst->mobileTouch);
    ASSERT_TRUE(CameraControl::Inst->Trash);
    EXPECT_EQ(MaskOf(*CameraControl::Inst->Trash), Const::Trash);
    EXPECT_EQ(MaskOf(*world.Scene().Find("Map/CamPlane")), Const::CamPlane);
    EXPECT_NE(world.Scene().Find("Map/Cube"), nullptr);
    ASSERT_EQ(GameContral::Inst->birthPlaces.size(), 4u);
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
        EXPECT_EQ(MaskOf(slot->Object()), Const::BirthPlace);

    const std::vector<engine::TemplateRef>& models = GameContral::Inst->GearModels;
    ASSERT_EQ(models.size(), static_cast<std::size_t>(Const::MaxLV));
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("GearModels " + std::to_string(i));
        ASSERT_TRUE(models[i]);
        // Levels start at 1 and list positions at 0: the model at position 0 must be level 1.
        EXPECT_EQ(models[i]->GetComponent<BaseHouse>()->LV, static_cast<int>(i) + 1);
        const engine::GameObject* trigger = models[i]->Find("Trigger");
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(MaskOf(*trigger), Const::House);
    }
}
