/*
 * Checks the rules behind the three upgrade tracks without a scene: value, price and label by
 * level, and when an upgrade may be bought. A BaseItemData holds a track ID and reads and writes
 * its level in DataContral, so objects with the same ID share one level. Those statics outlive a
 * test, which is why the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BaseItemData.h"
#include "core/DataContral.h"

namespace {

class BaseItemDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataContral::IncomeLV = DataContral::NumLV = DataContral::SpeedLV = 1;
        DataContral::Money = 500;
    }

    BaseItemData income{BaseItemData::IncomeID};
    BaseItemData number{BaseItemData::NumID};
    BaseItemData speed{BaseItemData::SpeedID};
};

} // namespace

TEST_F(BaseItemDataTest, ValuesPricesAndLabelsByLevel) {
    struct Row {
        int LV;
        float IncomeValue, Price, NumberPrice, SpeedValue;
        const char *IncomeLabel, *SpeedLabel;
    };
    // Income value is level + 4 and speed value is (level - 1) * 0.5. Income and speed share one
    // price, 150 * e^(0.1 * (level - 1)), so level 2 costs 165.78; the number track's price climbs
    // more slowly.
    const Row rows[] = {
        {1, 5, 150.00f, 70.00f, 0.0f, "+0%", "+0%"},
        {2, 6, 165.78f, 73.63f, 0.5f, "+1%", "+0.5%"},
        {3, 7, 183.21f, 77.51f, 1.0f, "+2%", "+1%"},
        {4, 8, 202.48f, 81.68f, 1.5f, "+3%", "+1.5%"},
        {5, 9, 223.77f, 86.16f, 2.0f, "+4%", "+2%"},
        {10, 14, 368.94f, 113.88f, 4.5f, "+9%", "+4.5%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("LV " + std::to_string(row.LV));
        income.SetLV(row.LV);
        number.SetLV(row.LV);
        speed.SetLV(row.LV);
        EXPECT_FLOAT_EQ(income.Value(), row.IncomeValue);
        // The table's prices are rounded to two decimals, hence a tolerance of half a cent.
        EXPECT_NEAR(income.Consume(), row.Price, 0.005f);
        EXPECT_NEAR(speed.Consume(), row.Price, 0.005f);
        EXPECT_NEAR(number.Consume(), row.NumberPrice, 0.005f);
        EXPECT_FLOAT_EQ(speed.Value(), row.SpeedValue);
        EXPECT_FLOAT_EQ(number.Value(), 0.0f);
        EXPECT_EQ(income.ValueStr(), row.IncomeLabel);
        EXPECT_EQ(speed.ValueStr(), row.SpeedLabel);
        EXPECT_EQ(number.ValueStr(), "");
    }
}

TEST_F(BaseItemDataTest, LevelsLiveInDataContral) {
    income.AddLV();
    speed.SetLV(7);
    EXPECT_EQ(DataContral::IncomeLV, 2);
    EXPECT_EQ(DataContral::SpeedLV, 7);
    EXPECT_EQ(DataContral::NumLV, 1);
    EXPECT_EQ(DataContral::IncomeItemData.LV(), 2); // another object of the same track agrees
}

TEST_F(BaseItemDataTest, UnknownTrackIsInert) {
    BaseItemData other(7);
    other.SetLV(4);
    other.AddLV();
    EXPECT_EQ(other.LV(), 0);
    EXPECT_FLOAT_EQ(other.Value(), 1);
    EXPECT_FLOAT_EQ(other.Consume(), 1);
    EXPECT_EQ(other.ValueStr(), "");
    // The three levels still add up to 1 + 1 + 1, so neither call on the unknown track reached a
    // real one.
    EXPECT_EQ(DataContral::IncomeLV + DataContral::NumLV + DataContral::SpeedLV, 3);
}

TEST_F(BaseItemDataTest, CanUpNeedsTheMoneyAndForNumberAFreeSlot) {
    DataContral::Money = 150; // exactly the income price
    EXPECT_TRUE(income.CanUp());
    DataContral::Money = 149.99f;
    EXPECT_FALSE(income.CanUp());

    // The free slot itself is asked of the game controller (its tests cover full and free rows).
    DataContral::Money = 1e9f;
    // The balance is far above the price of 70, so the refusal can only come from the slot.
    EXPECT_FALSE(number.CanUp()); // no controller: no slot to fill
    EXPECT_TRUE(income.CanUp());  // only the number track asks for a slot
}

TEST(BaseItemData, GetValueFormulas) {
    // Kind 1 is linear, 5 + (3 - 1) * 1 = 7. Kind 2 is exponential, base * e^(rate * (level - 1)),
    // so level 11 at 0.1 gives e. Kind 3 has no formula and yields 0.
    EXPECT_FLOAT_EQ(BaseItemData::GetValue(1, 3, 5, 1), 7);
    EXPECT_FLOAT_EQ(BaseItemData::GetValue(2, 1, 150, 0.1f), 150);
    EXPECT_NEAR(BaseItemData::GetValue(2, 11, 1, 0.1f), 2.7182817f, 1e-5f);
    EXPECT_FLOAT_EQ(BaseItemData::GetValue(3, 5, 150, 0.1f), 0);
}
