/*
 * Plays the main panel's three upgrade buttons as a player would: it sets the balance, taps a
 * button in a running scene and reads back price text, level, house slots and raised events. The
 * balance, the levels and the count of bought houses are statics of DataContral, so tests write
 * them directly where they need a certain start. A button redraws when an event or a slot tells it
 * to, so a test that changes a plain field must cause a redraw afterwards, through SetMoney or
 * RefreshNum.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <vector>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "core/DataContral.h"
#include "core/EvtDispatcher.h"
#include "helpers/BoardWorld.h"
#include "helpers/ScreenTaps.h"
#include "helpers/UiProbe.h"
#include "ui/MainPanel.h"
#include "ui/NumberFormat.h"

namespace {

// The game started on a small area with the real main panel; money as each test sets it.
class BaseItemComTest : public ::testing::Test {
protected:
    // The panel is looked up only after a first step. The five further steps add 1.25 seconds, in
    // which the S plot also opens itself; the test that drops a house there relies on it.
    void SetUp() override {
        world.Step(0.1f);
        panel = &UiProbe::Main();
        ASSERT_NE(panel, nullptr);
        world.Step(0.25f, 5); // the loading panel has gone
    }

    // Listeners a test adds go with it.
    void TearDown() override { EvtDispatcher::RemoveAllListener(); }

    // The helper is handed the difference to the current balance, not the target: going from 500
    // to 149 passes -351.
    void SetMoney(float money) { UiProbe::SetMoney(money - DataContral::Money); }

    // Members are built in this order and destroyed in reverse, so the store and the tutorial
    // state exist before the world starts and outlast it.
    TempStore store;
    TutorialSeen seen;
    // The 2 is the number of house slots; the tests make the number button grey by filling slots 0
    // and 1.
    BoardWorld world{{{"A", 0, {"S.."}}}, 2, true};
    MainPanel* panel = nullptr;
};

} // namespace

TEST_F(BaseItemComTest, PressableExactlyWhileThePriceIsCovered) {
    for (BaseItemCom* button : {panel->Income.Get(), panel->Speed.Get(), panel->Num.Get()}) {
        SCOPED_TRACE(button->Object().Name());
        // Read before the press, because a purchase raises the level and with it what Consume()
        // returns.
        const float price = button->Consume();
        SetMoney(price - 1);
        EXPECT_FALSE(button->Btn->Pressable);
        Tap(world.Scene(), button->Object());
        EXPECT_EQ(DataContral::Money, price - 1) << "a press on a greyed button buys nothing";

        // The limit is inclusive: a balance equal to the price is enough, and the purchase then
        // leaves exactly 0.
        SetMoney(price);
        EXPECT_TRUE(button->Btn->Pressable);
        EXPECT_EQ(button->ConsumeTxt->Text, NumberFormat::GetNumStr(price));
        const int lv = button->LV();
        Tap(world.Scene(), button->Object());
        EXPECT_EQ(DataContral::Money, 0.0f);
        EXPECT_EQ(button->LV(), lv + 1);
        EXPECT_EQ(button->ConsumeTxt->Text, NumberFormat::GetNumStr(button->Consume()));
        EXPECT_EQ(button->LvTxt->Text, button->ValueStr());
    }
    // The number track has no value to show, so its level label stays empty even after a purchase.
    EXPECT_EQ(panel->Num->LvTxt->Text, "");
}

TEST_F(BaseItemComTest, AtTheHighestLevelItSaysMaxAndAPressChangesNothing) {
    BaseItemCom& income = *panel->Income;
    // MaxLv is a plain field and redraws nothing by itself; the SetMoney that follows makes the
    // button show the new limit.
    income.MaxLv = income.LV();
    SetMoney(1e6f);
    EXPECT_EQ(income.ConsumeTxt->Text, "MAX");
    EXPECT_TRUE(income.Btn->Pressable) << "the highest level does not grey the button";

    int raises = 0;
    int dummy = 0;
    EvtDispatcher::AddListener(Events::OnLvAdd,
                               EvtListener::Keyed(&dummy, [&](const EvtArgs&) { ++raises; }));
    Tap(world.Scene(), income.Object());
    EXPECT_EQ(DataContral::Money, 1e6f);
    EXPECT_EQ(income.LV(), income.MaxLv);
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(income.Object().LocalScale(), glm::vec3(1.0f)) << "no press feedback either";
}

TEST_F(BaseItemComTest, TheNumberButtonWantsAFreeSlot) {
    // Money comes first and the slots fill afterwards, so the button has to turn grey through the
    // slots alone, with no money change to redraw it.
    SetMoney(1e6f);
    world.PutOnSlot(0, 1);
    world.PutOnSlot(1, 1);
    BaseItemCom& num = *panel->Num;
    EXPECT_FALSE(num.Btn->Pressable);
    Tap(world.Scene(), num.Object());
    EXPECT_EQ(DataContral::CreatHouseNum, 0);

    // No step runs between these two calls and the check, so the button must react at once. One
    // free slot out of two is enough.
    world.Scene().Destroy(world.Slot(1).CurrentGear()->Object());
    world.Slot(1).SetCurrentGear(nullptr); // the slot tells the number button
    EXPECT_TRUE(num.Btn->Pressable);
}

TEST_F(BaseItemComTest, TheNumberButtonRedrawsWheneverASlotFreesWithoutAMoneyChange) {
    enum class Way { DroppedOnAPlot, DestroyedWhileCarried, DestroyedOnItsSlot };
    const struct {
        const char* Name;
        Way How;
    } ways[] = {{"dropped on a plot", Way::DroppedOnAPlot},
                {"destroyed while carried", Way::DestroyedWhileCarried},
                {"destroyed on its slot", Way::DestroyedOnItsSlot}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        SetMoney(1e6f);
        // Only empty slots are filled, since the house bought at the end of the previous round is
        // still seated.
        for (int slot = 0; slot < 2; ++slot)
            if (!world.Slot(slot).CurrentGear())
                world.PutOnSlot(slot, 1);
        BaseItemCom& num = *panel->Num;
        ASSERT_FALSE(num.Btn->Pressable);

        BaseHouse& house = *world.Slot(0).CurrentGear();
        if (way.How != Way::DestroyedOnItsSlot) {
            // Lock puts the house in the carried state without giving up its slot, otherwise a
            // purchase could take the place it may have to return to.
            house.Lock();
            EXPECT_FALSE(num.Btn->Pressable) << "the carried house still claims its slot";
        }
        if (way.How == Way::DroppedOnAPlot) {
            const glm::vec3 plot = world.Block(0, 0, 0).Object().Position();
            world.PointAt(plot);
            world.Step(0.01f);
            // The house is let go 3 units above the plot. Release frees the slot at once, before
            // the two later steps let it land.
            house.Move(plot + glm::vec3(0.0f, 3.0f, 0.0f));
            house.Release();
            EXPECT_TRUE(num.Btn->Pressable) << "bound for the plot, it frees the slot";
            world.Step(0.25f, 2); // landed
        } else {
            world.Scene().Destroy(house.Object());
            // Nothing clears the slot by hand here; destroying the house and running one short
            // step has to free it and redraw the button.
            world.Step(0.01f);
        }
        EXPECT_TRUE(world.Game().HasEmptyPlace());
        EXPECT_TRUE(num.Btn->Pressable);
        // Slot 1 is still taken, so the bought house can only go to slot 0, the one just freed.
        Tap(world.Scene(), num.Object());
        EXPECT_NE(world.Slot(0).CurrentGear(), nullptr) << "the press bought a house";
        // Only the drop leaves a house on the plot; it is removed so that the next round finds the
        // plot empty.
        if (BaseHouse* seated = world.Block(0, 0, 0).currentHouse.Get())
            world.Game().DestroyGrea(*seated);
        world.Step(0.01f);
    }
}

TEST_F(BaseItemComTest, ABoughtHousesCountAtTheLargestIntStaysThere) {
    SetMoney(1e6f);
    // One more purchase would overflow a signed int, which is undefined in C++, so the count has
    // to stop here while the house is still delivered.
    DataContral::CreatHouseNum = std::numeric_limits<int>::max();
    Tap(world.Scene(), panel->Num->Object());
    EXPECT_EQ(world.Slot(0).CurrentGear()->LV, 3);
    EXPECT_EQ(DataContral::CreatHouseNum, std::numeric_limits<int>::max());
}

TEST_F(BaseItemComTest, TheCountOfBoughtHousesPicksTheirLevel) {
    const struct {
        int Before;
        int Level;
    } cases[] = {{0, 1}, {59, 1}, {60, 2}, {119, 2}, {120, 3}, {500, 3}};
    // The level follows the count before the purchase: with 59 bought, the 60th house is still
    // level 1, and the next one is level 2. From 120 on it stays at 3.
    for (const auto& c : cases) {
        SCOPED_TRACE("bought before: " + std::to_string(c.Before));
        DataContral::CreatHouseNum = c.Before;
        SetMoney(1e6f);
        Tap(world.Scene(), panel->Num->Object());
        world.Step(1.0f); // the house grows in
        ASSERT_NE(world.Slot(0).CurrentGear(), nullptr);
        EXPECT_EQ(world.Slot(0).CurrentGear()->LV, c.Level);
        EXPECT_EQ(DataContral::CreatHouseNum, c.Before + 1);
        // The slot is emptied so that the next row's house lands in slot 0 again, where the checks
        // look.
        world.Scene().Destroy(world.Slot(0).CurrentGear()->Object());
        world.Slot(0).SetCurrentGear(nullptr);
        world.Step(0.1f);
    }
}

TEST_F(BaseItemComTest, TheNumberButtonShowsTheNextHouseLevel) {
    BaseItemCom& num = *panel->Num;
    engine::GameObject& slider = *num.Object().Find("Slider");
    engine::GameObject& label = *num.Object().Find("Text");
    // Taken before the first row, because the row without a bar moves the label.
    const glm::vec3 labelAt = label.LocalPosition();
    const struct {
        int Bought;
        float Bar; // -1: hidden
        const char* Text;
    } cases[] = {
        {0, 0.0f, "House lv1"},
        {30, 0.5f, "House lv1"},
        {60, 0.0f, "House lv2"},
        {119, 59.0f / 120.0f, "House lv2"}, // divided by 120, not by the range's 60
        {120, -1, "House lv3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bought: " + std::to_string(c.Bought));
        DataContral::CreatHouseNum = c.Bought;
        // The count was written directly, which raises no event, so the redraw is asked for by
        // hand.
        num.RefreshNum();
        EXPECT_EQ(label.GetComponent<engine::TextWidget>()->Text, c.Text);
        EXPECT_EQ(slider.ActiveSelf(), c.Bar >= 0);
        if (c.Bar >= 0) {
            EXPECT_FLOAT_EQ(slider.GetComponent<engine::SliderWidget>()->Value(), c.Bar);
            EXPECT_EQ(label.LocalPosition(), labelAt);
        } else {
            EXPECT_EQ(label.LocalPosition(), glm::vec3(23, 40, 0));
        }
    }
}

TEST_F(BaseItemComTest, APurchaseAnnouncesTheMoneyThenTheTrackOnce) {
    std::vector<std::string> journal;
    int key = 0;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener::Keyed(&key, [&](const EvtArgs&) {
                                   journal.push_back("money");
                               }));
    EvtDispatcher::AddListener(Events::OnLvAdd, EvtListener::Keyed(&key, [&](const EvtArgs& args) {
                                   // any_cast throws unless the argument holds exactly an int, so
                                   // this also pins the type in which the track ID is sent.
                                   journal.push_back(
                                       "track " + std::to_string(std::any_cast<int>(args.at(0))));
                               }));
    const struct {
        BaseItemCom* Button;
        const char* Track;
    } cases[] = {{panel->Income.Get(), "track 1"},
                 {panel->Speed.Get(), "track 3"},
                 {panel->Num.Get(), "track 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Track);
        SetMoney(1e6f);
        // SetMoney raises a money event of its own, so the journal is cleared after it and before
        // the tap.
        journal.clear();
        Tap(world.Scene(), c.Button->Object());
        EXPECT_EQ(journal, (std::vector<std::string>{"money", c.Track}));
    }
}

TEST_F(BaseItemComTest, ADestroyedButtonHearsNoMoreMoneyChanges) {
    world.Scene().Destroy(panel->Income->Object());
    world.Step(0.1f); // gone: a listener left behind would call into freed memory
    SetMoney(panel->Speed->Consume());
    EXPECT_TRUE(panel->Speed->Btn->Pressable) << "the buttons still there still redraw";
}
