#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "board/BirthPlace.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/RecordingHaptics.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"

using engine::SaveStore;

namespace {

class BaseHouseTest : public ::testing::Test {
protected:
    TempStore store;
    // Row 0: two starting blocks and a locked one revealed by them.
    BoardWorld world{{{"A", 0, {"SS."}}}, 3};

    void SetUp() override { world.Step(0.25f, 5); }

    // Picks the house up and carries it over a world point.
    void Carry(BaseHouse& house, glm::vec3 over) {
        house.Lock();
        world.PointAt(over);
        world.Step(0.01f);
        house.Move(over + glm::vec3(0.0f, 3.0f, 0.0f));
    }
    const std::vector<engine::RecordingHaptics::Vibration>& Vibrations() {
        return static_cast<engine::RecordingHaptics&>(world.Scene().GetHaptics()).Vibrations();
    }
};

} // namespace

TEST_F(BaseHouseTest, DroppedOnAnEmptyUnlockedBlockItLandsAndIsSeated) {
    BaseBlock& target = world.Block(0, 0, 1);
    BaseHouse& house = world.PutOnSlot(0, 1);
    Carry(house, target.Object().Position());
    ASSERT_NE(house.Preview(), nullptr);
    EXPECT_TRUE(house.Preview()->ActiveSelf());
    EXPECT_EQ(house.Preview()->Position(), target.Object().Position());
    EXPECT_TRUE(world.Slot(0).IsFull()); // kept for the carried house

    house.Release();
    EXPECT_FALSE(world.Slot(0).IsFull()); // the house is bound for a block now
    EXPECT_FALSE(house.Preview()->ActiveSelf());
    EXPECT_EQ(house.CurrentBlock.Get(), &target);
    EXPECT_EQ(target.currentHouse.Get(), nullptr); // still flying
    EXPECT_EQ(target.SavedLevel(), 1);
    world.Step(0.05f);
    EXPECT_EQ(target.currentHouse.Get(), &house);
    EXPECT_EQ(house.Object().Position(), target.Object().Position());
    EXPECT_EQ(world.Game().SpawnBlueEffect->PlayCount(), 1);
    EXPECT_EQ(Vibrations(), (std::vector<engine::RecordingHaptics::Vibration>{{20, 80}}));
}

TEST_F(BaseHouseTest, OverABlockThatRefusesItFliesBackToItsSlot) {
    world.Put(world.Block(0, 0, 0), 2);
    const glm::vec3 targets[] = {
        world.Block(0, 0, 0).Object().Position(), // holds a house
        world.Block(0, 0, 2).Object().Position(), // locked
        {40.0f, 0.0f, 40.0f},                     // nothing
    };
    for (const glm::vec3& over : targets) {
        BaseHouse& house = world.PutOnSlot(1, 1);
        const glm::vec3 home = house.Object().Position();
        Carry(house, over);
        EXPECT_FALSE(house.Preview()->ActiveSelf());
        house.Release();
        EXPECT_EQ(house.CurrentBlock.Get(), nullptr);
        world.Step(0.1f);
        EXPECT_EQ(world.Slot(1).CurrentGear(), &house); // the slot's already, still flying
        EXPECT_NE(house.Object().Position(), home);
        world.Step(0.1f);
        EXPECT_EQ(house.Object().Position(), home);
        EXPECT_EQ(world.Slot(1).CurrentGear(), &house);
        EXPECT_EQ(house.Object().Parent(), &world.Slot(1).Object());
        world.Game().DestroyGrea(house);
        world.Step(0.01f);
    }
}

TEST_F(BaseHouseTest, CarriedHouseKeepsItsSlotAndIsSavedThere) {
    BaseHouse& carried = world.PutOnSlot(0, 3);
    Carry(carried, {40.0f, 0.0f, 40.0f});
    EXPECT_TRUE(world.Slot(0).IsFull());
    EXPECT_EQ(world.Slot(0).CurrentGear(), nullptr);

    world.Game().AddGear(1); // bought during the drag: the next slot takes it
    EXPECT_EQ(world.Slot(1).CurrentGear()->LV, 1);
    world.Game().SaveData();
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}), (std::vector<int>{3, 1, 0}));

    carried.Release();
    world.Step(0.1f, 3);
    EXPECT_EQ(world.Slot(0).CurrentGear(), &carried);
}

TEST_F(BaseHouseTest, HouseReturningWhereNoSlotIsSitsOnTheNearestFreeSlot) {
    BaseHouse& loose = *world.Game().CreatGrea(2, {5.5f, 0.0f, 5.0f})->GetComponent<BaseHouse>();
    world.PutOnSlot(0, 1);
    Carry(loose, {40.0f, 0.0f, 40.0f});
    loose.Release();
    world.Step(0.1f, 5);
    EXPECT_EQ(world.Slot(2).CurrentGear(), &loose); // slot 2 stands at x 4, slot 1 at x 2

    // With every slot taken it stays where it landed, free to be picked up again.
    BaseHouse& stray = *world.Game().CreatGrea(1, {7.0f, 0.0f, 5.0f})->GetComponent<BaseHouse>();
    world.PutOnSlot(1, 1);
    Carry(stray, {40.0f, 0.0f, 40.0f});
    stray.Release();
    world.Step(0.1f, 5);
    EXPECT_EQ(stray.Object().Position(), glm::vec3(7.0f, 0.0f, 5.0f));
    EXPECT_EQ(stray.CurrentBlock.Get(), nullptr);
    EXPECT_TRUE(stray.Object().IsAlive());
}

TEST_F(BaseHouseTest, CallbacksRunOnceAndThePreviewGoesWithItsHouse) {
    int locks = 0;
    int releases = 0;
    BaseHouse& house = world.PutOnSlot(0, 1);
    house.LockCB = [&locks, slotLock = house.LockCB] {
        ++locks;
        slotLock();
    };
    house.ReleaseCB = [&releases] { ++releases; };
    house.Lock();
    house.Lock();
    house.Release();
    house.Release();
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(releases, 1);
    world.Step(0.1f, 3);

    engine::Ref<engine::GameObject> preview = house.Preview();
    world.Game().DestroyGrea(house);
    world.Step(0.01f);
    EXPECT_FALSE(preview);
}

TEST_F(BaseHouseTest, PickedUpOnItsWayHomeItEndsOnlyWhereItIsDroppedNext) {
    BaseBlock& target = world.Block(0, 0, 1);
    BaseHouse& house = world.PutOnSlot(0, 2);
    Carry(house, {40.0f, 0.0f, 40.0f});
    house.Release();
    world.Step(0.1f); // halfway home
    Carry(house, target.Object().Position());
    house.Release();
    world.Step(0.05f, 6); // long past the end of the first flight home
    EXPECT_EQ(target.currentHouse.Get(), &house);
    EXPECT_EQ(world.Slot(0).CurrentGear(), nullptr);
    world.Game().SaveData();
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(SaveStore::LoadIntList("A", {}), (std::vector<int>{0, 2, 0}));
}

TEST_F(BaseHouseTest, HouseSeatedOnAnotherSlotGivesUpItsFirstOne) {
    BaseHouse& house = world.PutOnSlot(0, 3);
    house.Lock();                 // carried: slot 0 is kept for it
    world.Slot(1).PutDown(house); // its flight home ended over slot 1
    house.Lock();
    EXPECT_FALSE(world.Slot(0).IsFull());
    EXPECT_TRUE(world.Slot(1).IsFull());
    world.Game().SaveData();
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}), (std::vector<int>{0, 3, 0}));
}

TEST_F(BaseHouseTest, WritingIsActiveTrueGivesEveryRendererBackItsMaterialFromInit) {
    BaseHouse& house = world.PutOnSlot(0, 2);
    // A model of two coloured parts, one nested, and a part switched off.
    engine::Scene& scene = world.Scene();
    auto& roof =
        scene.CreateObject("Roof", house.m_Model.Get()).AddComponent<engine::MeshRenderer>();
    auto& chimney =
        scene.CreateObject("Chimney", &roof.Object()).AddComponent<engine::MeshRenderer>();
    auto& hidden =
        scene.CreateObject("Hidden", house.m_Model.Get()).AddComponent<engine::MeshRenderer>();
    roof.Color = {0.8f, 0.2f, 0.1f, 1.0f};
    chimney.Color = {0.3f, 0.3f, 0.3f, 1.0f};
    hidden.SetEnabled(false);
    house.Init();
    ASSERT_EQ(house.MeshRenderers.size(), 2u);
    EXPECT_EQ(house.MeshRenderers[0].Get(), &roof);
    EXPECT_EQ(house.MeshRenderers[1].Get(), &chimney);
    EXPECT_EQ(house.InitMaterials, (std::vector<glm::vec4>{roof.Color, chimney.Color}));

    const glm::vec4 painted(1.0f, 0.0f, 1.0f, 1.0f);
    roof.Color = chimney.Color = hidden.Color = painted;
    house.Lock(); // SetMat(false) keeps the look
    EXPECT_EQ(roof.Color, painted);
    house.SetIsActive(true);
    EXPECT_EQ(roof.Color, house.InitMaterials[0]);
    EXPECT_EQ(chimney.Color, house.InitMaterials[1]);
    EXPECT_EQ(hidden.Color, painted);
}

// The slots ride with the camera. A house let go over open ground flies home to its slot; a pan
// begun at once (the finger down again before the flight ends) moves the slot away meanwhile.
// The house is the slot's from the moment it is let go and ends on it, however long the pan.
TEST(BaseHouseInTheWorld, LetGoAndPannedAtOnceItEndsOnItsSlot) {
    for (const int panMoves : {6, 30}) { // a pan that ends within the flight, and one past it
        SCOPED_TRACE(std::to_string(panMoves) + " moves of the pan");
        WorldPlay world({360, 780});
        world.Play("wait 1.5\n");
        world.Restart(); // past the first start's tutorial, which holds the view still
        world.Play("wait 1.5\n");
        world.Play(WorldPlay::Tap(world.OnScreen(UiProbe::Main().Num->Object())) + "wait 0.5\n");
        BaseHouse& house = *GameContral::Inst->Gears.back();
        const BirthPlace& slot = *house.Object().Parent()->GetComponent<BirthPlace>();
        const engine::GameObject& camera = *world.Scene().Find("Main Camera");
        const glm::vec3 viewBefore = camera.Position();

        // Carried over the sea beside the island, where no plot takes it, and let go.
        const glm::vec2 from = world.OnScreen(house.Object());
        const glm::vec2 sea(12.0f, 400.0f);
        std::string carry = "down " + std::to_string(from.x) + " " + std::to_string(from.y) + "\n";
        for (int i = 1; i <= 12; ++i) {
            const glm::vec2 at = from + (sea - from) * (static_cast<float>(i) / 12.0f);
            carry += "move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        }
        world.Play(carry + "up\n");
        EXPECT_EQ(slot.CurrentGear(), &house) << "the slot's while it flies";

        std::string pan = "down 20 300\n";
        for (int i = 1; i <= panMoves; ++i)
            pan += "move 20 " + std::to_string(300 + 10 * i) + "\n";
        world.Play(pan + "up\nwait 1\n");
        ASSERT_GT(glm::distance(camera.Position(), viewBefore), 0.3f) << "the pan moved the view";
        EXPECT_EQ(slot.CurrentGear(), &house);
        EXPECT_EQ(house.Object().Parent(), &slot.Object());
        EXPECT_LT(glm::distance(house.Object().Position(), slot.Object().Position()), 1e-3f)
            << "on its slot, not beside it";
    }
}
