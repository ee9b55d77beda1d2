#pragma once

#include <array>
#include <string>
#include <string_view>

// How the interface writes numbers. The decimal separator is always a point, whatever the locale.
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

    // The display text of an amount: whole numbers below 1000, above that one decimal and a unit
    // suffix (1.0K, 2.5m, 3.0aa).
    static std::string GetNumStr(double num);
    // A float as plainly as it reads: at most 7 significant digits, no trailing zeros, and
    // exponent form once the exponent is below -4 or above 6 (12.5, 30, 1.234568E+07, 1E-05).
    static std::string General(float value);
    // Exactly two decimals ("33.33"), halves rounded away from zero on the float's exact value.
    static std::string TwoDecimals(float value);
};
