#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataContral.h"
#include "helpers/BoardWorld.h"
#include "helpers/ScreenTaps.h"
#include "helpers/UiProbe.h"
#include "ui/TownPanel.h"

namespace {

// Two islands of two plots, a starting one each; the first is complete from the start.
class TownPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Step(0.25f, 5);
        world.Area(1).Unlock();
        world.Step(0.25f, 6); // its starting plot opened itself
    }
    void Buy(BaseBlock& block) {
        DataContral::Money = block.Money;
        block.ClickCB();
        world.Step(0.25f, 2);
    }
    TownPanel* Panel() const { return UiProbe::Town(); }

    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"S"}}, {"B", 1, {"S.."}}}, 4, true};
};

} // namespace

TEST_F(TownPanelTest, TheLastPlotOfTheLastIslandOpensThePanelWithThePlayersFigures) {
    Buy(world.Block(1, 0, 1));
    EXPECT_EQ(Panel(), nullptr) << "a plot is still for sale";

    DataContral::CreatHouseNum = 58;
    DataContral::MergeNum = 17;
    DataContral::NewHouseLV = 3;
    DataContral::PlaySeconds = 2 * 3600 + 5 * 60 + 9;
    world.Put(world.Block(1, 0, 0), 4); // a level bought and placed beats the merges' record
    Buy(world.Block(1, 0, 2));
    TownPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Houses->Text, "58");
    EXPECT_EQ(panel->Merges->Text, "17");
    EXPECT_EQ(panel->Level->Text, "4");
    EXPECT_EQ(panel->Played->Text, "2 h 05 min");

    // Play goes on: the button closes it, the board keeps paying, and it does not come back.
    Tap(world.Scene(), panel->PlayOn->Object());
    EXPECT_EQ(Panel(), nullptr);
    const MoneyAmount before = DataContral::Money;
    world.Step(0.25f, 20);
    EXPECT_GT(DataContral::Money, before);
    world.Restart();
    world.Step(0.25f, 6);
    EXPECT_EQ(Panel(), nullptr);
}

TEST(TownPanel, TimePlayedReadsAsAPlayerSaysIt) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0 s"},       {59.9, "59 s"},       {60, "1 min"},
        {3599, "59 min"}, {3600, "1 h 00 min"}, {100 * 3600 + 61, "100 h 01 min"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TownPanel::PlayedText(seconds), text) << seconds;
}
