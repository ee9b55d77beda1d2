#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Const.h"
#include "core/DataContral.h"
#include "core/SaveKeys.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/TextWidget.h"
#include "platform/save/SaveStore.h"
#include "ui/WorldCanvas.h"

using engine::GameObject;
using engine::SaveStore;

namespace {

// A first area of two plots (one starting plot) and a second area behind it, with the real
// world canvas.
class WorldCanvasTest : public ::testing::Test {
protected:
    TempStore store;
    TutorialSeen seen;

    static std::unique_ptr<BoardWorld> TwoAreas() {
        auto world = std::make_unique<BoardWorld>(
            std::vector<AreaMap>{{"A", 0, {"S."}}, {"B", 1, {"S."}, {0.0f, 0.0f, -4.0f}}}, 4, true,
            true);
        world->Step(0.25f, 5);
        return world;
    }

    // Buys the last plot of the first area and waits for the camera's move to the next island.
    static void FinishFirstArea(BoardWorld& world) {
        BaseBlock& last = world.Block(0, 0, 1);
        UiProbe::SetMoney(last.Money - DataContral::Money);
        last.ClickCB();
        world.Step(0.1f, 12);
    }

    static GameObject& Part(const char* path) {
        GameObject* part = WorldCanvas::Inst->AreaLockUI->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }

    // A press and a release over the middle of an interface element, as a finger does it.
    static void PressOn(BoardWorld& world, const GameObject& element) {
        const std::array<glm::vec3, 4> corners =
            element.GetComponent<engine::InterfaceRect>()->WorldCorners();
        const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
        const glm::vec3 screen =
            engine::Camera::FindMain(world.Scene())->WorldToScreenPoint(middle);
        engine::Input& input = world.Scene().GetInput();
        input.PointerDown({screen.x, screen.y});
        world.Step(1.0f / 60.0f);
        input.PointerUp();
        world.Step(1.0f / 60.0f);
    }
};

} // namespace

TEST_F(WorldCanvasTest, TheSignLocksThenOffersTheSecondAreaWhichOpensOnlyAboveItsPrice) {
    auto owned = TwoAreas();
    BoardWorld& world = *owned;
    EXPECT_TRUE(Part("Lock").ActiveSelf());
    EXPECT_FALSE(Part("Unlock").ActiveSelf());

    FinishFirstArea(world);
    EXPECT_FALSE(Part("Lock").ActiveSelf());
    EXPECT_TRUE(Part("Unlock").ActiveSelf());
    for (const char* label : {"Unlock/Text", "Unlock/Unlock_No/Text"})
        EXPECT_EQ(Part(label).GetComponent<engine::TextWidget>()->Text, "30.0K") << label;

    struct Case {
        float Money;
        bool NotAffordable;
    };
    for (const Case& c : {Case{29999.0f, true}, Case{30000.0f, true}, Case{30000.01f, false},
                          Case{30000.0f, true}, Case{30001.0f, false}}) {
        SCOPED_TRACE(c.Money);
        UiProbe::SetMoney(c.Money - DataContral::Money);
        EXPECT_EQ(Part("Unlock/Unlock_No").ActiveSelf(), c.NotAffordable);
    }

    // The not-affordable look keeps the press from the button.
    UiProbe::SetMoney(Const::Area2UnlockPrice - DataContral::Money);
    PressOn(world, Part("Unlock"));
    EXPECT_EQ(DataContral::CurrentAreaIndex, 0);
    EXPECT_TRUE(WorldCanvas::Inst->AreaLockUI->ActiveSelf());

    // Above the price the press opens the second area and takes nothing.
    UiProbe::SetMoney(1.0f);
    PressOn(world, Part("Unlock"));
    EXPECT_EQ(DataContral::CurrentAreaIndex, 1);
    EXPECT_EQ(DataContral::Money, Const::Area2UnlockPrice + 1.0f);
    EXPECT_FALSE(WorldCanvas::Inst->AreaLockUI->ActiveSelf());
    world.Step(0.25f, 5);
    EXPECT_EQ(world.Block(1, 0, 0).State, BlockState::UnLock);
}

TEST_F(WorldCanvasTest, ARestartComesBackOfferedOrGoneAsTheProgressWas) {
    auto owned = TwoAreas();
    BoardWorld& world = *owned;
    FinishFirstArea(world);
    DataContral::SaveData();

    world.Restart();
    world.Step(0.25f, 2);
    EXPECT_TRUE(Part("Unlock").ActiveSelf());
    EXPECT_TRUE(Part("Unlock/Unlock_No").ActiveSelf());
    UiProbe::SetMoney(Const::Area2UnlockPrice + 1.0f - DataContral::Money);
    PressOn(world, Part("Unlock"));
    ASSERT_EQ(DataContral::CurrentAreaIndex, 1);
    DataContral::SaveData();

    world.Restart();
    world.Step(0.25f, 2);
    EXPECT_FALSE(WorldCanvas::Inst->AreaLockUI->ActiveSelf());
}

TEST_F(WorldCanvasTest, TheCrossPopsOverTheTappedHouseAndRemovesThatHouseAlone) {
    BoardWorld world({{"A", 0, {"SS"}}}, 4, true, true);
    world.Step(0.25f, 5);
    BaseHouse& first = world.Put(world.Block(0, 0, 0), 1);
    BaseHouse& second = world.Put(world.Block(0, 0, 1), 2);
    GameObject& cross = WorldCanvas::Inst->Destroy->Object();
    EXPECT_FALSE(cross.ActiveSelf());

    // Taps beside the houses, on the plots' own corners, reach the plots.
    const auto tapPlot = [&](const BaseBlock& block) {
        world.PointAt(block.Object().Position() + glm::vec3(0.4f, 0.0f, 0.4f));
        world.Step(1.0f / 60.0f);
        engine::Input& input = world.Scene().GetInput();
        input.PointerDown(input.PointerPosition());
        world.Step(1.0f / 60.0f);
        input.PointerUp();
        world.Step(1.0f / 60.0f);
    };
    tapPlot(world.Block(0, 0, 0));
    EXPECT_TRUE(cross.ActiveSelf());
    EXPECT_EQ(cross.Position(), first.Object().Position() + glm::vec3(0.73f, 1.6f, -0.73f));
    world.Step(0.1f, 6);
    EXPECT_FLOAT_EQ(cross.LocalScale().x, 0.01f);

    // The next tap moves it; the press on the cross goes to the cross, not to the world, so the
    // world's touch does not hide it first.
    tapPlot(world.Block(0, 0, 1));
    EXPECT_EQ(cross.Position(), second.Object().Position() + glm::vec3(0.73f, 1.6f, -0.73f));
    world.Step(0.1f, 6);
    PressOn(world, cross);

    EXPECT_FALSE(cross.ActiveSelf());
    EXPECT_EQ(world.HouseOn(world.Block(0, 0, 1)), nullptr);
    EXPECT_EQ(world.HouseOn(world.Block(0, 0, 0)), &first);
    EXPECT_EQ(world.HouseCount(), 1);
}
