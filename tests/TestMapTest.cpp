/*
 * Loads content/testmap.json with the real loader and checks that the map has what the game's
 * components need: plot states, layers, camera wiring and gear models. The fixture registers the
 * component kinds, loads the map, sets the screen and steps one frame, so a test body starts with
 * the scene already running. The tests then read the game through the static Inst pointers of
 * GameContral and CameraControl, and by scene path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BoardWorld.h"
#include "core/Const.h"
#include "core/GameKinds.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/EngineKinds.h"
#include "platform/scene/Scene.h"

namespace fs = std::filesystem;

namespace {

// Layer() is an index while the Const values are bit masks, so layer 6 is compared as 1 << 6 = 64.
int MaskOf(const engine::GameObject& object) {
    return 1 << object.Layer();
}

// The playable test map of content/, loaded as the app loads it, on a fresh save store.
class TestMap : public testing::Test {
protected:
    void SetUp() override {
        // Both sets of kinds have to be registered before the load, because the loader looks
        // components up by the kind names in the file.
        engine::RegisterEngineKinds();
        RegisterGameKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content")
            .Load(scene, "testmap.json");
        scene.GetScreen() = {720, 1280};
        scene.Step(1.0f / 60.0f);
    }

    void Run(float seconds) {
        // A part of a frame counts as a whole one: Run(0.02f) makes two steps, about 0.033 s.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            scene.Step(1.0f / 60.0f);
    }

    TempStore store;
    engine::Scene scene;
};

} // namespace

TEST_F(TestMap, StartsWithTwoOpenPlotsWhoseNeighboursAreForSale) {
    Run(1.1f); // starting plots open a second after the start
    BlockArea& first = *GameContral::Inst->blockAreas.at(0);
    BlockArea& second = *GameContral::Inst->blockAreas.at(1);
    ASSERT_EQ(first.BaseBlocks.size(), 12u);
    ASSERT_EQ(second.BaseBlocks.size(), 5u);
    int open = 0;
    int forSale = 0;
    int landmarks = 0;
    for (const engine::Ref<BaseBlock>& block : first.BaseBlocks) {
        // Each comparison adds 0 or 1. State and type are counted independently, so a landmark can
        // also count as open or for sale.
        open += block->State == BlockState::UnLock;
        forSale += block->State == BlockState::Lock;
        landmarks += block->m_Type == BlockType::Buff;
        EXPECT_EQ(MaskOf(block->Object()), Const::Block) << block->Object().Name();
    }
    EXPECT_EQ(open, 2);
    EXPECT_EQ(forSale, 5); // every side neighbour of the two: the plots touch
    EXPECT_EQ(landmarks, 1);
    // An area that is still locked hides its blocks and shows its lock object instead.
    EXPECT_FALSE(second.BaseBlocksTra->ActiveInHierarchy());
    EXPECT_TRUE(second.LockTra->ActiveInHierarchy());
}

TEST_F(TestMap, CarriesWhatTheCameraControlPicksAgainst) {
    ASSERT_NE(CameraControl::Inst, nullptr);
    EXPECT_TRUE(CameraControl::Inst->Cam && CameraControl::Inst->mobileTouch);
    ASSERT_TRUE(CameraControl::Inst->Trash);
    EXPECT_EQ(MaskOf(*CameraControl::Inst->Trash), Const::Trash);
    EXPECT_EQ(MaskOf(*scene.Find("Map/CamPlane")), Const::CamPlane);
    EXPECT_NE(scene.Find("Map/Cube"), nullptr);
    ASSERT_EQ(GameContral::Inst->birthPlaces.size(), 4u);
    for (const engine::Ref<BirthPlace>& slot : GameContral::Inst->birthPlaces)
        EXPECT_EQ(MaskOf(slot->Object()), Const::BirthPlace);

    const std::vector<engine::TemplateRef>& models = GameContral::Inst->GearModels;
    // The size is checked first because index i must hold the model of level i + 1, from 1 up to
    // MaxLV.
    ASSERT_EQ(models.size(), static_cast<std::size_t>(Const::MaxLV));
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("GearModels " + std::to_string(i));
        ASSERT_TRUE(models[i]);
        EXPECT_EQ(models[i]->GetComponent<BaseHouse>()->LV, static_cast<int>(i) + 1);
        const engine::GameObject* trigger = models[i]->Find("Trigger");
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(MaskOf(*trigger), Const::House);
    }
}
