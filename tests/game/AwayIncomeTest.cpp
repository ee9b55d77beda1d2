#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "core/AwayIncome.h"
#include "core/DataContral.h"
#include "core/SaveKeys.h"
#include "helpers/BoardWorld.h"
#include "helpers/MoneyPrint.h"
#include "helpers/ScreenTaps.h"
#include "helpers/UiProbe.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/input/Key.h"
#include "platform/save/SaveStore.h"
#include "tutorial/TutorialManager.h"
#include "ui/AwayPanel.h"
#include "ui/NumberFormat.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kHour = 3600;

class AwayIncomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Step(0.25f, 5); // the starting plots open, the loading panel goes
        world.Put(world.Block(0, 0, 0), 1);
        world.Step(kFrame); // saved
    }
    // The game is closed for `seconds` and started again, past its loading panel.
    void Away(std::int64_t seconds) {
        world.Clock().Advance(seconds);
        world.Restart();
        world.Step(0.25f, 6);
    }
    AwayPanel* Panel() const { return UiProbe::Away(); }
    // The house goes, so that money changes only by what the panel pays.
    void StopIncome() {
        world.Game().DestroyGrea(*world.HouseOn(world.Block(0, 0, 0)));
        world.Step(kFrame);
    }
    // The coin burst credits about 0.9 s of real time after the press.
    void Press(const engine::GameObject& button) {
        Tap(world.Scene(), button);
        world.Step(kFrame, 70);
    }

    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"SS"}}}, 1, true};
};

} // namespace

// A level-1 house at the first levels of the tracks pays 5 every 3.25 s.
TEST_F(AwayIncomeTest, TheTimeAwayPaysWholePaymentsUpToTheCap) {
    const struct {
        const char* Name;
        std::int64_t Seconds;
        double Paid;
    } cases[] = {
        {"no time", 0, 0},
        {"59 s", 59, 0},
        {"a minute", 60, 18 * 5},
        {"an hour", kHour, 1107 * 5},
        {"the cap", AwayIncome::CapSeconds, 4430 * 5},
        {"a day and more", 30 * kHour, 4430 * 5},
        {"the clock turned back", -kHour, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DataContral::AwayMoney = 0;
        world.Game().SaveData();
        Away(c.Seconds);
        EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(c.Paid));
        EXPECT_EQ(Panel() != nullptr, c.Paid > 0);
        if (Panel()) {
            EXPECT_EQ(Panel()->Amount->Text, NumberFormat::GetNumStr(c.Paid));
        }
    }
}

// A first start, or a store written before the clock was saved, has no clock to count from.
TEST_F(AwayIncomeTest, AStoreWithoutAClockPaysNothing) {
    engine::SaveStore::SaveIntArray(SaveKeys::SaveClock, {});
    Away(5 * kHour);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(world.HouseOn(world.Block(0, 0, 0)), nullptr);
}

TEST_F(AwayIncomeTest, AKillBeforeCollectingShowsTheAmountAgainAndItIsPaidOnce) {
    Away(kHour);
    ASSERT_NE(Panel(), nullptr);
    world.Restart(); // killed before collecting
    world.Step(0.25f, 6);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(5535)) << "the hour is paid for once";

    StopIncome();
    const MoneyAmount before = DataContral::Money;
    Press(Panel()->Collect->Object());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(DataContral::Money - before, MoneyAmount(5535));
    world.Restart(); // killed right after the credit
    world.Step(0.25f, 5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
    EXPECT_EQ(DataContral::Money, before + 5535);
}

TEST_F(AwayIncomeTest, RegainingFocusAfterTimeWithoutFramesPaysForIt) {
    world.Scene().NotifyFocus(false);
    world.Clock().Advance(kHour); // a hidden page draws no frames
    world.Scene().NotifyFocus(true);
    world.Step(kFrame);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(5535));
    ASSERT_NE(Panel(), nullptr);

    // Frames that ran out of focus earned their own income: nothing more.
    DataContral::AwayMoney = 0;
    UiProbe::CloseAway();
    world.Scene().NotifyFocus(false);
    for (int i = 0; i < 120; ++i) {
        world.Clock().Advance(1);
        world.Step(1.0f);
    }
    world.Scene().NotifyFocus(true);
    world.Step(kFrame);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
}

// More time away while the panel is still up: it shows the grown amount.
TEST_F(AwayIncomeTest, AnOpenPanelShowsWhatMoreTimeAwayAdded) {
    Away(kHour);
    ASSERT_NE(Panel(), nullptr);
    world.Scene().NotifyFocus(false);
    world.Clock().Advance(kHour);
    world.Scene().NotifyFocus(true);
    world.Step(kFrame);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(2 * 5535));
    EXPECT_EQ(Panel()->Amount->Text, NumberFormat::GetNumStr(2 * 5535));
}

TEST_F(AwayIncomeTest, TheTutorialIsNeverInterrupted) {
    world.Clock().Advance(kHour);
    world.Restart();
    TutorialManager::hasShow = true;
    world.Step(0.25f, 8);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(5535));
    EXPECT_EQ(Panel(), nullptr);
    TutorialManager::hasShow = false;
    world.Step(kFrame);
    EXPECT_NE(Panel(), nullptr);
}

// The video pays double only once its reward notification has arrived; a video closed early,
// or none to show, leaves one collect.
TEST_F(AwayIncomeTest, TheVideoDoublesOnlyOnItsReward) {
    const struct {
        const char* Name;
        bool Offline;
        int QuarterSecondsWatched;
        double Paid;
    } cases[] = {
        {"watched to its reward", false, 22, 2 * 5535},
        {"closed early", false, 8, 5535},
        {"no video loaded", true, 0, 5535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        world.Put(world.Block(0, 0, 0), 1);
        DataContral::AwayMoney = 0;
        world.Game().SaveData();
        world.Clock().Advance(kHour);
        world.Restart();
        static_cast<engine::LocalAdsService&>(world.Scene().GetAds()).Offline = c.Offline;
        world.Scene().CreateObject("Ads").AddComponent<AdPlacements>();
        world.Step(0.25f, 6); // the video has loaded, or failed to
        ASSERT_NE(Panel(), nullptr);
        StopIncome();
        const MoneyAmount before = DataContral::Money;

        Tap(world.Scene(), Panel()->Double->Object());
        world.Step(0.25f, c.QuarterSecondsWatched);
        world.Scene().GetInput().KeyDown(engine::Key::Escape); // closes the video
        world.Step(kFrame, 2);
        if (c.Paid < 2 * 5535) {
            ASSERT_NE(Panel(), nullptr) << "one collect is left";
            EXPECT_FALSE(Panel()->Double->Object().ActiveSelf());
            Press(Panel()->Collect->Object());
        } else {
            world.Step(kFrame, 70);
        }
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(DataContral::Money - before, MoneyAmount(c.Paid));
        EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
    }
}
