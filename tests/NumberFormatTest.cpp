/*
 * Fixes the texts that NumberFormat::GetNumStr gives for amounts and the order of the unit table.
 * One test runs ordinary amounts through a table of expected texts, the next takes amounts beyond
 * the last unit and non-finite values, and the last checks unit names by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/NumberFormat.h"

TEST(NumberFormat, AmountsAndTheirTexts) {
    // The unit is chosen before rounding, so 999.5 gives "1000" rather than "1.0K", and 999950
    // gives "1000.0K". Negative amounts get no unit: -5000 stays "-5000".
    const struct {
        double Amount;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {0.4, "0"},
        {0.5, "1"},
        {999, "999"},
        {999.4, "999"},
        {999.5, "1000"},
        {1000, "1.0K"},
        {1049, "1.0K"},
        {1050, "1.1K"}, // half away from zero, not to even
        {1250, "1.3K"},
        {1500, "1.5K"},
        {9999, "10.0K"},
        {30000, "30.0K"},
        {123456, "123.5K"},
        {999949, "999.9K"},
        {999950, "1000.0K"},
        {1000000, "1.0m"},
        {1234567, "1.2m"},
        {2.5e9, "2.5b"},
        {1e12, "1.0t"},
        {1e15, "1.0aa"},
        {2.5e16, "25.0aa"},
        {1e93, "1.0ba"},
        {1.5e168, "1.5bz"},
        {-5000, "-5000"},
        {-0.5, "-1"},
        {-0.4, "0"},
        {2.5, "3"},
        {1.2499999999999999, "1"},    // rounds on 15 digits: 1.25000000000000 -> 1
        {1249.9999999999999, "1.3K"}, // 1.25000000000000 after the division
        {500.0f, "500"},
        {3.4e38, "340.0ah"}, // about the largest float
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::GetNumStr(c.Amount), c.Text) << "amount " << c.Amount;
}

TEST(NumberFormat, BeyondTheTableAndNonFinite) {
    // Index 56 means 1000^56 = 1e168, so 1e171 is 1000 of the last unit and the number simply
    // grows.
    EXPECT_EQ(NumberFormat::GetNumStr(1e171), "1000.0bz");
    EXPECT_EQ(NumberFormat::GetNumStr(2e174), "2000000.0bz");
    EXPECT_EQ(NumberFormat::GetNumStr(INFINITY), "Infinity");
    EXPECT_EQ(NumberFormat::GetNumStr(-INFINITY), "-Infinity");
    EXPECT_EQ(NumberFormat::GetNumStr(NAN), "NaN");
}

TEST(NumberFormat, UnitTable) {
    EXPECT_EQ(NumberFormat::Units[1], "K");
    EXPECT_EQ(NumberFormat::Units[4], "t");
    // The index is the power of a thousand. Letter pairs start at 5, so "az" is 5 + 25 = 30 and
    // "ba" follows at 31.
    EXPECT_EQ(NumberFormat::Units[5], "aa");
    EXPECT_EQ(NumberFormat::Units[30], "az");
    EXPECT_EQ(NumberFormat::Units[31], "ba");
    EXPECT_EQ(NumberFormat::Units[56], "bz");
}
