/*
 * Pins the exact text that NumberFormat gives for tables of values, with the cases crowded around
 * the points where rounding or the choice of form changes. GetNumStr shortens an amount by
 * thousands and adds a suffix, General keeps at most seven significant digits, and TwoDecimals
 * rounds the float's exact value. No case sets up state, so rows can be added or moved freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/NumberFormat.h"

// The suffix is picked before rounding: 999950 / 1000 = 999.95 stays in K and rounds to "1000.0K",
// not "1.0m". Below 1000 the text is a whole number; negative amounts get no suffix, and one that
// rounds to zero loses its minus.
TEST(NumberFormat, AmountsAndTheirTexts) {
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
    // The last suffix, bz, stands for 1000^56 = 1e168. Larger amounts keep it and the number
    // grows: 2e174 / 1e168 = 2000000.
    EXPECT_EQ(NumberFormat::GetNumStr(1e171), "1000.0bz");
    EXPECT_EQ(NumberFormat::GetNumStr(2e174), "2000000.0bz");
    EXPECT_EQ(NumberFormat::GetNumStr(INFINITY), "Infinity");
    EXPECT_EQ(NumberFormat::GetNumStr(-INFINITY), "-Infinity");
    EXPECT_EQ(NumberFormat::GetNumStr(NAN), "NaN");
}

TEST(NumberFormat, UnitTable) {
    // The index is the power of 1000. The letter pairs start at 5, so az is 5 + 25 = 30 and ba
    // follows at 31, matching 1e93 as "1.0ba" above.
    EXPECT_EQ(NumberFormat::Units[1], "K");
    EXPECT_EQ(NumberFormat::Units[4], "t");
    EXPECT_EQ(NumberFormat::Units[5], "aa");
    EXPECT_EQ(NumberFormat::Units[30], "az");
    EXPECT_EQ(NumberFormat::Units[31], "ba");
    EXPECT_EQ(NumberFormat::Units[56], "bz");
}

// The exponent after rounding to seven digits decides the form: 1234567 stays plain, 12345678
// needs E+07, and 0.0001 is the smallest power of ten written plainly. Trailing zeros are dropped.
TEST(NumberFormat, GeneralFormOfAFloat) {
    const struct {
        float Value;
        const char* Text;
    } cases[] = {
        {12.5f, "12.5"},
        {30.0f, "30"},
        {0.1f * 100, "10"},
        {0.15f * 100, "15"}, // 15.00000095...: the eighth digit goes
        {0.125f * 100, "12.5"},
        {0.2f * 100, "20"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1234567.5f, "1234568"},   // an exact half goes away from zero
        {9.9999997e-5f, "0.0001"}, // 9.999999|7E-05: the carry leaves exponent form
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000123456789f, "0.0001234568"},
        {3.4e38f, "3.4E+38"},
        {0.0f, "0"},
        {-2.5f, "-2.5"},
        {-12345678.0f, "-1.234568E+07"},
        {INFINITY, "Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::General(c.Value), c.Text) << "value " << c.Value;
}

// There is no seven-digit limit or exponent form here, so 1e20f prints each digit the float really
// holds. A negative value that rounds to zero prints without its minus.
TEST(NumberFormat, TwoDecimalsRoundHalvesAwayFromZeroOnTheExactFloat) {
    const struct {
        float Value;
        const char* Text;
    } cases[] = {
        {0.0f, "0.00"},        {50.0f, "50.00"},
        {100.0f, "100.00"},    {100.0f / 3, "33.33"},
        {200.0f / 3, "66.67"}, {12.125f, "12.13"},  // exactly half: away from zero, not to even
        {0.125f, "0.13"},      {0.005f, "0.00"},    // the float is 0.00499999988...
        {0.0051f, "0.01"},     {99.995f, "100.00"}, // 99.9950027...: the carry reaches the hundreds
        {0.0001f, "0.00"},     {-12.125f, "-12.13"},
        {-0.001f, "0.00"},     {1e20f, "100000002004087734272.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::TwoDecimals(c.Value), c.Text) << "value " << c.Value;
}
