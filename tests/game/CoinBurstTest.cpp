#include <gtest/gtest.h>

#include <vector>

#include "core/DataContral.h"
#include "helpers/BoardWorld.h"
#include "helpers/UiProbe.h"
#include "platform/services/Random.h"
#include "platform/time/GameClock.h"
#include "ui/MainPanel.h"
#include "ui/NumberFormat.h"

namespace {

constexpr float kFrame = 0.01f; // s of real time a frame

// Money gains shown as coin bursts on the real main panel.
class CoinBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        world.Step(0.25f, 5); // the loading panel has gone
        panel = &UiProbe::Main();
        ASSERT_NE(panel, nullptr);
        target = panel->CoinIconTra.Get();
    }

    void Burst(double amount, bool onlyBlow = false) {
        panel->CreateObjEffect(glm::vec3(300, 600, 0), amount, panel->MoneyObj.Get(), target,
                               onlyBlow);
    }

    // Coins on screen: the copies beside the hidden template.
    int Coins() const {
        const engine::GameObject& icons = *panel->MoneyObj->Parent();
        int coins = 0;
        for (int i = 0; i < icons.ChildCount(); ++i)
            coins += icons.GetChild(i)->ActiveSelf() && !icons.GetChild(i)->PendingDestroy();
        return coins;
    }

    TempStore store;
    TutorialSeen seen;
    BoardWorld world{{{"A", 0, {"S."}}}, 1, true};
    MainPanel* panel = nullptr;
    engine::GameObject* target = nullptr;
};

} // namespace

TEST_F(CoinBurstTest, CreditsOnceAboutNineTenthsOfASecondLaterWhileGameTimeIsPaused) {
    world.Scene().Clock().Paused = true;
    const float before = DataContral::Money.ToFloat();
    Burst(250);
    std::vector<float> credits; // seconds after the start
    int most = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        const float money = DataContral::Money.ToFloat();
        world.Step(kFrame);
        if (DataContral::Money != money)
            credits.push_back(frame * kFrame);
        most = std::max(most, Coins());
    }
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_GE(credits[0], 0.9f);
    EXPECT_LT(credits[0], 0.95f);
    EXPECT_EQ(DataContral::Money, before + 250);
    EXPECT_EQ(panel->MoneyTxt->Text, NumberFormat::GetNumStr(before + 250));
    EXPECT_EQ(most, 15) << "fifteen copies, none of them made twice";
}

TEST_F(CoinBurstTest, TwoBurstsATenthApartCreditTwiceEachInItsOwnTime) {
    const float before = DataContral::Money.ToFloat();
    Burst(100);
    world.Step(kFrame, 10);
    Burst(1000);
    std::vector<std::pair<float, float>> credits; // (seconds after the first start, amount)
    for (int frame = 11; frame <= 150; ++frame) {
        const float money = DataContral::Money.ToFloat();
        world.Step(kFrame);
        if (DataContral::Money != money)
            credits.emplace_back(frame * kFrame, DataContral::Money.ToFloat() - money);
    }
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].second, 100.0f);
    EXPECT_EQ(credits[1].second, 1000.0f);
    EXPECT_NEAR(credits[1].first - credits[0].first, 0.1f, 0.025f);
    EXPECT_EQ(DataContral::Money.ToFloat(), before + 1100);
}

TEST_F(CoinBurstTest, OnlyTheFirstCoinPunchesTheTargetAndShrinkingCoinsNeverTouchIt) {
    std::vector<float> punched; // seconds after the start with the target out of shape
    Burst(10);
    for (int frame = 1; frame <= 200; ++frame) {
        world.Step(kFrame);
        if (target->LocalScale() != glm::vec3(1.0f))
            punched.push_back(frame * kFrame);
    }
    ASSERT_FALSE(punched.empty());
    // Coin 0 lands about 1.02 s in and the punch lasts 0.3 s; coin 14 lands some 0.28 s later,
    // so a second punch would run on past 1.35 s.
    EXPECT_GE(punched.front(), 1.0f);
    EXPECT_LE(punched.back(), 1.35f);
    EXPECT_EQ(target->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Coins(), 0) << "every coin destroyed at the end of its flight";

    const float before = DataContral::Money.ToFloat();
    Burst(10, true);
    for (int frame = 1; frame <= 150; ++frame) {
        world.Step(kFrame);
        ASSERT_EQ(target->LocalScale(), glm::vec3(1.0f));
    }
    EXPECT_EQ(DataContral::Money.ToFloat(), before + 10);
    EXPECT_EQ(Coins(), 0);
}
