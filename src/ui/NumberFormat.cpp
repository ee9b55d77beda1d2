#include "ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificant = 15;

// A non-negative finite amount rounded to `decimals` decimals, halves away from zero, after
// first taking it to 15 significant digits (so 1.2499999999999999 counts as 1.25). Appends the
// digits of the rounded amount times 10^decimals to `out`, without leading zeros; "0" for zero.
char* ScaledDigits(double amount, int decimals, char* out) {
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, amount,
                                       std::chars_format::scientific, kSignificant - 1);
    // buffer: "d.dddddddddddddde±XX"
    char digits[kSignificant];
    digits[0] = buffer[0];
    for (int i = 1; i < kSignificant; ++i)
        digits[i] = buffer[i + 1];
    int exponent = 0;
    const char* exponentText = buffer + kSignificant + 2;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, printed.ptr, exponent);

    const int keep = exponent + decimals + 1; // digits left of the rounding point
    if (keep <= 0) {
        *out++ = keep == 0 && digits[0] >= '5' ? '1' : '0';
        return out;
    }
    if (keep >= kSignificant) {
        for (int i = 0; i < kSignificant; ++i)
            *out++ = digits[i];
        for (int i = kSignificant; i < keep; ++i)
            *out++ = '0';
        return out;
    }
    const int last = keep - 1;
    bool carry = digits[keep] >= '5';
    for (int i = last; carry && i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            carry = false;
        }
    }
    if (carry)
        *out++ = '1';
    for (int i = 0; i <= last; ++i)
        *out++ = digits[i];
    return out;
}

// The exact decimal expansion of a float: every float is a short sum of powers of two, so 120
// digits after the first hold all of it.
constexpr int kExactDigits = 121;

struct Decimal {
    char Digits[kExactDigits]; // most significant first
    int Exponent = 0;          // of the first digit
};

Decimal ExactDecimal(float value) {
    char buffer[kExactDigits + 16];
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                      std::chars_format::scientific, kExactDigits - 1);
    Decimal decimal;
    decimal.Digits[0] = buffer[0];
    for (int i = 1; i < kExactDigits; ++i)
        decimal.Digits[i] = buffer[i + 1];
    const char* exponentText = buffer + kExactDigits + 2;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, printed.ptr, decimal.Exponent);
    return decimal;
}

// Keeps the first `keep` digits (1 <= keep < kExactDigits), rounding half away from zero on the
// exact digits; a carry out of the first digit raises the exponent.
void RoundToDigits(Decimal& decimal, int keep) {
    bool carry = decimal.Digits[keep] >= '5';
    for (int i = keep; i < kExactDigits; ++i)
        decimal.Digits[i] = '0';
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (decimal.Digits[i] == '9') {
            decimal.Digits[i] = '0';
        } else {
            ++decimal.Digits[i];
            carry = false;
        }
    }
    if (carry) {
        decimal.Digits[0] = '1'; // 9.99... became 10.00...: the rest are zeros already
        ++decimal.Exponent;
    }
}

std::string NonFinite(double num) {
    if (std::isnan(num))
        return "NaN";
    return num < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::string NumberFormat::GetNumStr(double num) {
    if (!std::isfinite(num))
        return NonFinite(num);
    char text[400];
    if (num < 1000) {
        // Whole numbers; negative amounts always land here.
        char* digits = text + 1;
        char* digitsEnd = ScaledDigits(std::fabs(num), 0, digits);
        const bool zero = digitsEnd - digits == 1 && *digits == '0';
        if (num < 0 && !zero) {
            text[0] = '-';
            return std::string(text, digitsEnd);
        }
        return std::string(digits, digitsEnd);
    }
    int unit = 0;
    do {
        num /= 1000;
        ++unit;
    } while (num >= 1000 && unit < UnitCount - 1); // past "bz" the amount keeps its digits
    char* end = ScaledDigits(num, 1, text);
    // One decimal: the last digit moves behind the point. The amount is at least 1, so there
    // are always integer digits before it.
    const char tenth = end[-1];
    end[-1] = '.';
    *end++ = tenth;
    std::string result(text, end);
    result.append(Units[static_cast<std::size_t>(unit)]);
    return result;
}

std::string NumberFormat::General(float value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0.0f)
        return text + "0";
    constexpr int precision = 7;
    Decimal decimal = ExactDecimal(value);
    RoundToDigits(decimal, precision);
    int used = precision;
    while (used > 1 && decimal.Digits[used - 1] == '0')
        --used;
    const int exponent = decimal.Exponent;
    if (exponent < -4 || exponent >= precision) {
        text += decimal.Digits[0];
        if (used > 1) {
            text += '.';
            text.append(decimal.Digits + 1, decimal.Digits + used);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
        return text;
    }
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(decimal.Digits, decimal.Digits + used);
        return text;
    }
    const int whole = exponent + 1;
    for (int i = 0; i < std::max(used, whole); ++i) {
        if (i == whole)
            text += '.';
        text += decimal.Digits[i];
    }
    return text;
}

std::string NumberFormat::TwoDecimals(float value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    Decimal decimal = ExactDecimal(value);
    const int keep = decimal.Exponent + 3; // digits down to the hundredths
    if (value == 0.0f || keep < 0)
        return "0.00";
    if (keep == 0) {
        // Below a thousandth's worth of rounding: only 0.005 and up reach one hundredth.
        return decimal.Digits[0] >= '5' ? (value < 0 ? "-0.01" : "0.01") : "0.00";
    }
    RoundToDigits(decimal, keep);
    const int exponent = decimal.Exponent;
    // Every digit from the units (or the first digit, if larger) down to the hundredths.
    std::string digits;
    for (int place = std::max(exponent, 0); place >= -2; --place) {
        const int index = exponent - place;
        digits += index >= 0 && index < kExactDigits ? decimal.Digits[index] : '0';
    }
    std::string text = value < 0 && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    text.append(digits, 0, digits.size() - 2);
    text += '.';
    text.append(digits, digits.size() - 2, 2);
    return text;
}
