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
    static constexpr std::array<std::string_view, UnitCount> Units = {
        "",   "K",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj",
        "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay",
        "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn",
        "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz",
    };

    static std::string GetNumStr(double num);
};
