/*
 * Opens the landmark panel through the UI root and checks its sentence, its picture and its
 * closing. The cases run against one shared world whose loading panel must be gone first.
 * Successive opens without a close reach the same panel, so looped cases also show that Init
 * replaces what the previous landmark left behind, while press handlers pile up until the panel is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/BoardWorld.h"
#include "helpers/ScreenTaps.h"
#include "platform/scene/Ref.h"
#include "ui/BuffPanel.h"
#include "ui/UIRoot.h"

namespace {

class BuffPanelTest : public ::testing::Test {
protected:
    void SetUp() override { world.Step(0.25f, 5); } // the loading panel has gone

    BuffPanel& Open(const std::string& name, BuffType type, float value) {
        BuffPanel& panel = UIRoot::Inst->Add<BuffPanel>();
        panel.Init(name, type, value);
        return panel;
    }

    // Reads each child's own active flag, not whether its parents are shown. The result follows
    // child order, so the expected lists below depend on the order of the pictures under Icons.
    std::vector<bool> IconsShown(const BuffPanel& panel) const {
        std::vector<bool> shown;
        for (int i = 0; i < panel.Icons->ChildCount(); ++i)
            shown.push_back(panel.Icons->GetChild(i)->ActiveSelf());
        return shown;
    }

    // Members are built in this order and destroyed in reverse, so the store and the tutorial mark
    // exist before the world starts and outlive it.
    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"S."}}}, 1, true};
};

} // namespace

TEST_F(BuffPanelTest, TheSentenceOfEachBonus) {
    const struct {
        BuffType Type;
        float Value;
        const char* Info;
    } cases[] = {
        {BuffType::IncomeBuff, 0.2f,
         "<color=#00FF0C>Increase the Profits</color> of surrounding buildings by  "
         "<color=#00FF0C>20% </color>"},
        {BuffType::SpeedBuff, 0.1f,
         "<color=#00FF0C>Increase the Speed</color> of surrounding buildings by  "
         "<color=#00FF0C>10% </color>"},
        {BuffType::IncomeBuff, 0.15f,
         "<color=#00FF0C>Increase the Profits</color> of surrounding buildings by  "
         "<color=#00FF0C>15% </color>"},
        {BuffType::SpeedBuff, 0.125f,
         "<color=#00FF0C>Increase the Speed</color> of surrounding buildings by  "
         "<color=#00FF0C>12.5% </color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Info);
        BuffPanel& panel = Open("Statue of Liberty", c.Type, c.Value);
        EXPECT_EQ(panel.Name->Text, "Statue of Liberty");
        EXPECT_EQ(panel.Info->Text, c.Info);
    }
    // The panel still holds the last case. Visible drops the colour tags but keeps the spaces,
    // hence two before 12.5% and one after it.
    EXPECT_EQ(UIRoot::Inst->Get<BuffPanel>()->Info->Visible(),
              "Increase the Speed of surrounding buildings by  12.5% ");
}

TEST_F(BuffPanelTest, OnlyTheLandmarksOwnPictureShows) {
    const struct {
        const char* Name;
        std::vector<bool> Shown;
    } cases[] = {
        {"Empire State Building", {true, false, false, false}},
        {"Statue of Liberty", {false, true, false, false}},
        {"Burj Al Arab Hotel", {false, false, true, false}},
        {"Burj Khalifa Tower", {false, false, false, true}},
        {"statue of liberty", {true, false, false, false}}, // names compare exactly
        {"Statue of  Liberty", {true, false, false, false}},
        {"", {true, false, false, false}},
    };
    // An unknown name must fall back to the first picture and also switch off the one the previous
    // case turned on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const BuffPanel& panel = Open(c.Name, BuffType::IncomeBuff, 0.2f);
        EXPECT_EQ(IconsShown(panel), c.Shown);
        EXPECT_EQ(panel.Name->Text, c.Name);
    }
}

TEST_F(BuffPanelTest, OneBackPressClosesItEvenAfterASecondLandmark) {
    Open("Statue of Liberty", BuffType::IncomeBuff, 0.2f);
    BuffPanel& again = Open("Burj Khalifa Tower", BuffType::SpeedBuff, 0.1f);
    EXPECT_EQ(again.Back->PressHandlerCount(), 2); // one per landmark, harmless
    // Taken before the tap because the plain reference may dangle once the panel closes; the Ref
    // turns false instead.
    const engine::Ref<BuffPanel> closed(again);
    Tap(world.Scene(), again.Back->Object());
    EXPECT_EQ(UIRoot::Inst->Get<BuffPanel>(), nullptr);
    EXPECT_FALSE(closed); // destroyed, not merely hidden

    // A fresh panel (its address may be the old one's) starts with one handler of its own.
    BuffPanel& fresh = Open("Empire State Building", BuffType::IncomeBuff, 0.2f);
    EXPECT_EQ(fresh.Back->PressHandlerCount(), 1);
}
