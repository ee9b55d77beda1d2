#pragma once

#include <array>
#include <string>
#include <string_view>

// The display text of an amount: whole numbers below 1000, above that one decimal and a unit
// suffix (1.0K, 2.5m, 3.0aa). The decimal separator is always a point, whatever the locale.
class NumberFormat {
public:
    NumberFormat() = delete;

    static constexpr int UnitCount = 57;
    // Index i stands for a factor of 1000^i.
    static const std::array<std::string_view, UnitCount> Units;

    static std::string GetNumStr(double num);
};
