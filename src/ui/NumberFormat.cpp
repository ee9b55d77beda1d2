#include "ui/NumberFormat.h"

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
