/*
 * Checks what the main panel shows: the money, the progress of the current area, the hints and
 * tips that pass, and the tutorial of a first start. The fixture steps the game until the loading
 * panel has closed and then works on the live panel. Hints and tips are copies of hidden templates
 * placed under the panel, so the tests count its children and step time to see them come and go.
 */
#include <gtest/gtest.h>

#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/MainPanel.h"

namespace {

class MainPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Step(0.25f, 5); // the loading panel has gone
        panel = &UiProbe::Main();
        ASSERT_NE(panel, nullptr);
    }

    // Live copies of one of the panel's templates.
    int Copies(const char* name) const {
        int copies = 0;
        for (int i = 0; i < panel->Object().ChildCount(); ++i) {
            const engine::GameObject& child = *panel->Object().GetChild(i);
            // The template has the same name but is inactive, so it is not counted; neither is a
            // copy that is already due for destruction.
            copies += child.Name() == name && child.ActiveSelf() && !child.PendingDestroy();
        }
        return copies;
    }

    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"S.."}}}, 1, true};
    MainPanel* panel = nullptr;
};

} // namespace

TEST_F(MainPanelTest, ShowsTheMoney) {
    EXPECT_EQ(panel->MoneyTxt->Text, "500");
    // SetMoney adds its amount to the money: 500 - 500 shows "0", and 1000 more shows "1.0K".
    UiProbe::SetMoney(-500);
    EXPECT_EQ(panel->MoneyTxt->Text, "0");
    UiProbe::SetMoney(1000);
    EXPECT_EQ(panel->MoneyTxt->Text, "1.0K");
}

TEST_F(MainPanelTest, ProgressOfTheCurrentAreaAndItsMarker) {
    engine::GameObject& tipNew = *panel->CountryName->Object().Find("Tip/TipNew");
    // Only the S plot of the three is open, hence a third.
    EXPECT_EQ(panel->ProgressValue->Text, "33.33%");
    EXPECT_FLOAT_EQ(panel->Progress->FillAmount(), 1.0f / 3);
    EXPECT_TRUE(panel->CountryIcons->ActiveSelf());
    EXPECT_FALSE(tipNew.ActiveSelf());

    world.Block(0, 0, 1).FastUnlock();
    world.Block(0, 0, 2).FastUnlock();
    EXPECT_EQ(panel->ProgressValue->Text, "100.00%");
    EXPECT_FLOAT_EQ(panel->Progress->FillAmount(), 1.0f);

    DataContral::CurrentAreaIndex = 1; // a second area this world lacks: nothing unlocked there
    panel->RefreshProgressUI();
    EXPECT_EQ(panel->ProgressValue->Text, "0.00%");
    EXPECT_EQ(panel->Progress->FillAmount(), 0.0f);
    EXPECT_FALSE(panel->CountryIcons->ActiveSelf());
    EXPECT_TRUE(tipNew.ActiveSelf());
}

TEST_F(MainPanelTest, EachHintSlidesUpAndGoesOneSecondAfterItsOwnCall) {
    panel->UpNoMoney();
    EXPECT_EQ(Copies("NoMoney"), 1);
    // The newest copy is the last child, which is how the test gets hold of it.
    const engine::GameObject& first = *panel->Object().GetChild(panel->Object().ChildCount() - 1);
    // The hint starts half a screen height below its resting place and reaches it within half a
    // second.
    EXPECT_EQ(first.LocalPosition().y, -world.Scene().GetScreen().Height * 0.5f);
    world.Step(0.25f, 2);
    EXPECT_FLOAT_EQ(first.LocalPosition().y, 0.0f);

    panel->UpNoMoney();
    EXPECT_EQ(Copies("NoMoney"), 2);
    // The second hint is only half a second old here, so it must outlive the first.
    world.Step(0.25f, 2); // 1 s after the first
    EXPECT_EQ(Copies("NoMoney"), 1);
    world.Step(0.25f, 2);
    EXPECT_EQ(Copies("NoMoney"), 0);
    EXPECT_FALSE(panel->NoMoney->ActiveSelf()) << "the template itself stays hidden";
}

TEST_F(MainPanelTest, ATipShowsTheAmountWhereItWasAskedForTwoSeconds) {
    const glm::vec3 at(200, 300, 0);
    panel->ShowTip(at, 12.5f);
    ASSERT_EQ(Copies("Tip"), 1);
    const engine::GameObject& tip = *panel->Object().GetChild(panel->Object().ChildCount() - 1);
    EXPECT_EQ(tip.Position(), at);
    EXPECT_EQ(tip.Find("Tip/Text")->GetComponent<engine::TextWidget>()->Text, "$ 12.5");
    // Still there after 1.5 s; the next half second completes the two.
    world.Step(0.5f, 3);
    EXPECT_EQ(Copies("Tip"), 1);
    world.Step(0.5f);
    EXPECT_EQ(Copies("Tip"), 0);
}

// A plain TEST, because the fixture holds a TutorialSeen and builds its own world. The store here
// outlives the first world, so the second one starts from what was saved.
TEST(MainPanelFirstStart, OnlyAFirstStartOpensTheTutorialAndItClearsTheFlag) {
    TempStore store;
    {
        BoardWorld world({{"A", 0, {"S.."}}}, 1, true);
        world.Step(0.1f);
        EXPECT_FALSE(DataContral::ShowTutorial);
        EXPECT_NE(UiProbe::Tutorial(), nullptr);
        // Stores the cleared flag, which the second world then reads.
        DataContral::SaveData();
    }
    BoardWorld world({{"A", 0, {"S.."}}}, 1, true);
    world.Step(0.1f);
    EXPECT_EQ(UiProbe::Tutorial(), nullptr);
}
