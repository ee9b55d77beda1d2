/*
 * Checks the loading panel's label animation and its lifetime by stepping frames of chosen length.
 * One test adds panels by hand after the game's own has closed; the other watches the game's own
 * panel from the first frame until it goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/BoardWorld.h"
#include "ui/LoadPanel.h"
#include "ui/UIRoot.h"

namespace {

class LoadPanelTest : public ::testing::Test {
protected:
    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"S."}}}, 1, true};
};

} // namespace

TEST_F(LoadPanelTest, TheLabelStepsOncePastThreeTenthsDroppingTheExcess) {
    world.Step(0.25f, 5); // the game's own loading panel has closed
    LoadPanel* panel = &UIRoot::Inst->Add<LoadPanel>();
    world.Step(0.3f); // exactly 0.3 is not past it
    EXPECT_EQ(panel->num, 0);
    UIRoot::Inst->Close<LoadPanel>();
    world.Step(0.0f);

    panel = &UIRoot::Inst->Add<LoadPanel>();
    std::vector<std::string> labels;
    // The time must pass 0.3 s and then restarts from zero: two frames of 0.25 s make 0.5, and the
    // 0.2 left over is dropped. So the label steps on every second frame, five times in ten
    // frames.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(0.25f);
        labels.push_back(panel->text->Text);
    }
    // The template's own text until the first change.
    EXPECT_EQ(labels, (std::vector<std::string>{"LOADING", "LOADING", "LOADING", "LOADING.",
                                                "LOADING.", "LOADING..", "LOADING..", "LOADING...",
                                                "LOADING...", "LOADING"}));
    EXPECT_EQ(panel->num, 5);
}

TEST_F(LoadPanelTest, ItClosesAfterOneSecondBeforeTheFourthLabel) {
    world.Step(1.0f / 60);
    // The Ref turns false once the panel is destroyed, so the loop can test it before it reads the
    // text.
    engine::Ref<LoadPanel> panel = UIRoot::Inst->Get<LoadPanel>();
    ASSERT_TRUE(panel);
    std::vector<std::string> labels{panel->text->Text};
    for (int frame = 0; frame < 59 && panel; ++frame) {
        world.Step(1.0f / 60);
        if (panel && labels.back() != panel->text->Text)
            labels.push_back(panel->text->Text);
    }
    ASSERT_TRUE(panel) << "still up just before the second";
    world.Step(1.0f / 60, 2);
    EXPECT_FALSE(panel);
    EXPECT_EQ(UIRoot::Inst->Get<LoadPanel>(), nullptr);
    // The first step, after about 0.3 s, writes "LOADING" again and goes unseen. Three dots would
    // need about 1.2 s, and the panel is gone by then.
    EXPECT_EQ(labels, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING.."}));
}
