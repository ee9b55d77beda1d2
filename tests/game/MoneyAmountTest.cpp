#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/DataContral.h"
#include "core/MoneyAmount.h"
#include "helpers/MoneyPrint.h"
#include "helpers/UiProbe.h"
#include "ui/NumberFormat.h"

// Balances from a first start to the last suffix, each with the payments and prices the game
// makes there; a float balance loses the small ones from about 2.15e9 and ends at 3.4e38.
TEST(MoneyAmount, EveryPaymentAndPriceCountsAtAnyBalance) {
    struct Case {
        double Balance;
        const char* Shown;
    };
    const std::vector<Case> balances = {
        {0, "0"},        {500, "500"},       {2.15e9, "2.2b"}, {1e15, "1.0aa"}, {3.5e38, "350.0ah"},
        {1e93, "1.0ba"}, {1.5e168, "1.5bz"},
    };
    // Level-1 and level-6 payments, a payment under landmark bonuses, a price.
    const std::vector<float> amounts = {5.0f, 5.0f * 1.3f, 3022.4f, 0.1f, 135.0f};
    constexpr int kPayments = 1000;
    for (const Case& c : balances) {
        for (const float amount : amounts) {
            SCOPED_TRACE(std::to_string(c.Balance) + " + " + std::to_string(amount));
            DataContral::Money = c.Balance;
            for (int i = 0; i < kPayments; ++i)
                UiProbe::SetMoney(amount);
            // A thousand floats sum exactly in a double.
            EXPECT_EQ(DataContral::Money - c.Balance, kPayments * static_cast<double>(amount));
            for (int i = 0; i < kPayments; ++i)
                UiProbe::SetMoney(-amount);
            EXPECT_EQ(DataContral::Money, MoneyAmount(c.Balance));
        }
        EXPECT_EQ(NumberFormat::GetNumStr(DataContral::Money.ToDouble()), c.Shown);
    }
}

TEST(MoneyAmount, OrdersAndRoundsLikeTheAmountsItHolds) {
    EXPECT_LT(MoneyAmount(-5000), MoneyAmount(0));
    EXPECT_LT(MoneyAmount(149.99f), 150.0f);
    EXPECT_GE(MoneyAmount(150), 150.0f);
    EXPECT_EQ(MoneyAmount(2.15e9) + 5.0f - MoneyAmount(2.15e9), MoneyAmount(5));
    for (const double amount :
         {0.0, 0.1, -5000.0, 1e9 + 0.5, 3.4e38, -1.5e168, std::ldexp(3.0, -64)})
        EXPECT_EQ(MoneyAmount(amount).ToDouble(), amount) << amount;
    EXPECT_EQ(MoneyAmount(1e-19).ToDouble(), std::ldexp(1.0, -63)) << "to the nearest last bit";
    EXPECT_EQ(MoneyAmount(1e-30).ToDouble(), 0.0);
    EXPECT_EQ(MoneyAmount(NAN), MoneyAmount(0));
    // Past the largest amount a sum stays there, of either sign; an older store's float at the
    // largest finite float.
    const MoneyAmount largest = MoneyAmount::Largest();
    EXPECT_EQ(largest + 1e170, largest);
    EXPECT_EQ(-largest - 1e170, -largest);
    EXPECT_EQ(MoneyAmount(INFINITY), largest);
    EXPECT_GT(largest.ToDouble(), 1e173);
    EXPECT_EQ(largest.ToFloat(), FLT_MAX);
    EXPECT_EQ(MoneyAmount(-1e300).ToFloat(), -FLT_MAX);
}

TEST(MoneyAmount, WordsKeepTheExactAmount) {
    const std::vector<MoneyAmount> amounts = {
        0, 500, -5000, MoneyAmount(1.5e168) + 0.1f, -MoneyAmount::Largest(), MoneyAmount(2.0e9) + 5,
    };
    for (const MoneyAmount& amount : amounts) {
        const std::vector<int> words = amount.Words();
        MoneyAmount back = 7;
        ASSERT_TRUE(MoneyAmount::FromWords(words, back)) << words.size();
        EXPECT_EQ(back, amount) << amount.ToDouble();
    }
    EXPECT_EQ(MoneyAmount(500).Words().size(), 4u) << "the sign's repeats are left off";
    MoneyAmount untouched = 9;
    EXPECT_FALSE(MoneyAmount::FromWords({1, 2, 3}, untouched));
    EXPECT_FALSE(MoneyAmount::FromWords(std::vector<int>(MoneyAmount::WordCount + 1), untouched));
    EXPECT_EQ(untouched, MoneyAmount(9));
}
