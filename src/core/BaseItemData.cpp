/*
 * Ties an upgrade track to its level in DataContral and works out the track's value, price and
 * label from it. Nothing is cached, so a changed level shows in the next call. Every formula goes
 * through GetValue, which counts steps from level 1.
 */
#include "core/BaseItemData.h"

#include <charconv>
#include <cmath>

#include "core/DataContral.h"
#include "core/GameContral.h"

namespace {

int* LevelOf(int id) {
    switch (id) {
    case BaseItemData::IncomeID:
        return &DataContral::IncomeLV;
    case BaseItemData::NumID:
        return &DataContral::NumLV;
    case BaseItemData::SpeedID:
        return &DataContral::SpeedLV;
    default:
        return nullptr;
    }
}

// Shortest text that reads back as the same float: 0, 0.5, 1, 1.5.
std::string ShortestText(float value) {
    char buffer[32];
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // tested. to_chars writes no terminator, hence the string is built from the pointer range.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Percent(const std::string& amount) {
    std::string label = "+";
    label.append(amount).append("%");
    return label;
}

} // namespace

int BaseItemData::LV() const {
    const int* level = LevelOf(ID);
    return level ? *level : 0;
}

void BaseItemData::SetLV(int lv) {
    if (int* level = LevelOf(ID))
        *level = lv;
}

float BaseItemData::Value() const {
    switch (ID) {
    case IncomeID:
        // Level 1 gives 5 and level 4 gives 5 + 3 * 1 = 8.
        return GetValue(1, LV(), 5, 1);
    case NumID:
        return GetValue(1, LV(), 0, 0);
    case SpeedID:
        return GetValue(1, LV(), 0, 0.5f);
    default:
        return 1;
    }
}

float BaseItemData::Consume() const {
    switch (ID) {
    case IncomeID:
    case SpeedID:
        // Level 1 costs 150; level 11 costs 150 * e^1, about 408.
        return GetValue(2, LV(), 150, 0.1f);
    case NumID:
        // The 20 is added after the growth and does not scale: level 1 costs 50 + 20 = 70.
        return GetValue(2, LV(), 50, 0.07f) + 20;
    default:
        return 1;
    }
}

std::string BaseItemData::ValueStr() const {
    switch (ID) {
    case IncomeID:
        // Shows the steps above level 1, not Value: at level 4 the label is "+3%" while Value
        // returns 8.
        return Percent(std::to_string(LV() - 1));
    case SpeedID:
        // At level 4 the value is 3 * 0.5, so the label is "+1.5%".
        return Percent(ShortestText(Value()));
    default:
        return "";
    }
}

bool BaseItemData::CanUp() const {
    // With no game controller there is no slot to fill.
    if (ID == NumID && !(GameContral::Inst && GameContral::Inst->HasEmptyPlace()))
        return false;
    return Consume() <= DataContral::Money;
}

float BaseItemData::GetValue(int mathType, int lv, float startValue, float k) {
    // Level 1 is zero steps, so both formulas return startValue there.
    const float steps = static_cast<float>(lv - 1);
    switch (mathType) {
    case 1:
        return startValue + steps * k;
    case 2:
        return startValue * std::exp(steps * k);
    default:
        return 0;
    }
}
