#pragma once

#include <string>

// One upgrade track: 1 income, 2 number, 3 speed. Its level lives in DataContral; this object
// only knows which level is its own and what that level is worth.
class BaseItemData {
public:
    static constexpr int IncomeID = 1;
    static constexpr int NumID = 2;
    static constexpr int SpeedID = 3;

    int ID = 0;

    constexpr explicit BaseItemData(int id) : ID(id) {}

    // 0 and read-only for an ID outside 1..3.
    int LV() const;
    void SetLV(int lv);
    void AddLV() { SetLV(LV() + 1); }

    float Value() const;
    // The price of the next level.
    float Consume() const;
    // The button's level label ("+3%").
    std::string ValueStr() const;
    // Affordable now; the number track also needs a free spawn slot.
    bool CanUp() const;

    // 1: linear, startValue + (lv - 1) * k; 2: exponential, startValue * e^((lv - 1) * k);
    // otherwise 0.
    static float GetValue(int mathType, int lv, float startValue, float k);
};
