#include "core/MoneyAmount.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace {

constexpr int kFractionBits = 64;
constexpr int kTotalBits = 64 * MoneyAmount::Limbs;

// The most negative pattern has no positive twin; the range is kept symmetric without it.
template <class Limbs> bool IsMostNegative(const Limbs& limbs) {
    // Inverting this pattern and adding one gives the same pattern back, so its negation would
    // still be negative.
    if (limbs.back() != std::uint64_t{1} << 63)
        return false;
    for (std::size_t i = 0; i + 1 < limbs.size(); ++i)
        if (limbs[i] != 0)
            return false;
    return true;
}

} // namespace

MoneyAmount::MoneyAmount(double amount) {
    if (std::isnan(amount) || amount == 0.0)
        return;
    const bool negative = amount < 0;
    if (std::isinf(amount)) {
        Saturate(negative);
        return;
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(amount), &exponent); // in [0.5, 1)
    // |amount| = mantissa * 2^(exponent - 64): in units of 2^-64, mantissa << exponent.
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    if (exponent < 0) {
        const int shift = -exponent;
        // At a shift of exactly 64 the amount is at least 2^-65 and rounds up to one unit; the
        // zero for that case below avoids an undefined 64-bit shift.
        if (shift > 64)
            return; // below half a unit
        const std::uint64_t half = (mantissa >> (shift - 1)) & 1u;
        mantissa = shift == 64 ? 0 : mantissa >> shift;
        mantissa += half;
        limbs_[0] = mantissa;
    } else {
        // The top bit of the mantissa lands at exponent + 63, which must stay below the sign bit.
        if (exponent + 63 >= kTotalBits - 1) {
            Saturate(negative);
            return;
        }
        // For 1.0, frexp gives 0.5 and exponent 1, so the mantissa is 2^63 and bit is 1: limb 0
        // gets 0 and limb 1 gets 1, one whole unit.
        const int limb = exponent / 64;
        const int bit = exponent % 64;
        limbs_[static_cast<std::size_t>(limb)] = mantissa << bit;
        if (bit > 0)
            limbs_[static_cast<std::size_t>(limb + 1)] = mantissa >> (64 - bit);
    }
    if (negative)
        *this = -*this;
}

MoneyAmount MoneyAmount::operator-() const {
    MoneyAmount negated;
    std::uint64_t carry = 1;
    for (int i = 0; i < Limbs; ++i) {
        const std::uint64_t inverted = ~limbs_[static_cast<std::size_t>(i)];
        negated.limbs_[static_cast<std::size_t>(i)] = inverted + carry;
        // The added one travels on only while a limb wraps to zero; for a zero amount it runs
        // through every limb and drops off the top.
        carry = carry && negated.limbs_[static_cast<std::size_t>(i)] == 0 ? 1 : 0;
    }
    return negated;
}

bool MoneyAmount::AddLimbs(LimbArray& a, const LimbArray& b) {
    const bool aNegative = (a[Limbs - 1] >> 63) != 0;
    const bool bNegative = (b[Limbs - 1] >> 63) != 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < Limbs; ++i) {
        const std::uint64_t sum = a[i] + b[i];
        const std::uint64_t carried = sum + carry;
        // At most one of the two tests is true: a wrapped sum is at most 2^64 - 2, so the carry
        // cannot wrap it again.
        carry = (sum < a[i] ? 1u : 0u) + (carried < sum ? 1u : 0u);
        a[i] = carried;
    }
    const bool sumNegative = (a[Limbs - 1] >> 63) != 0;
    // Operands of opposite sign cannot overflow; with equal signs, a flipped sign bit shows that
    // the sum left the range.
    return aNegative != bNegative || sumNegative == aNegative;
}

void MoneyAmount::Saturate(bool negative) {
    *this = negative ? -Largest() : Largest();
}

MoneyAmount MoneyAmount::Largest() {
    MoneyAmount largest;
    largest.limbs_.fill(~std::uint64_t{0});
    largest.limbs_[Limbs - 1] >>= 1;
    return largest;
}

MoneyAmount& MoneyAmount::operator+=(const MoneyAmount& other) {
    // Read before the addition, since other may be this same object, as in a += a.
    const bool negative = other.IsNegative();
    if (!AddLimbs(limbs_, other.limbs_))
        Saturate(negative);
    // -Largest() minus 2^-64 lands on this pattern without overflowing, so AddLimbs reports
    // success and it needs its own check.
    if (IsMostNegative(limbs_))
        Saturate(true);
    return *this;
}

MoneyAmount& MoneyAmount::operator-=(const MoneyAmount& other) {
    return *this += -other;
}

std::strong_ordering operator<=>(const MoneyAmount& a, const MoneyAmount& b) {
    const bool aNegative = a.IsNegative();
    if (aNegative != b.IsNegative())
        return aNegative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Same sign: two's complement patterns order as unsigned numbers.
    for (int i = MoneyAmount::Limbs - 1; i >= 0; --i) {
        const std::uint64_t x = a.limbs_[static_cast<std::size_t>(i)];
        const std::uint64_t y = b.limbs_[static_cast<std::size_t>(i)];
        if (x != y)
            return x < y ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return std::strong_ordering::equal;
}

double MoneyAmount::ToDouble() const {
    const bool negative = IsNegative();
    const MoneyAmount magnitude = negative ? -*this : *this;
    const LimbArray& limbs = magnitude.limbs_;
    int top = Limbs - 1;
    while (top >= 0 && limbs[static_cast<std::size_t>(top)] == 0)
        --top;
    if (top < 0)
        return 0.0;
    const std::uint64_t high = limbs[static_cast<std::size_t>(top)];
    const std::uint64_t low = top > 0 ? limbs[static_cast<std::size_t>(top - 1)] : 0;
    bool sticky = false;
    for (int i = 0; i < top - 1; ++i)
        sticky = sticky || limbs[static_cast<std::size_t>(i)] != 0;
    const int zeros = std::countl_zero(high);
    std::uint64_t leading = high << zeros;
    std::uint64_t rest = low;
    if (zeros > 0) {
        leading |= low >> (64 - zeros);
        rest = low << zeros;
    }
    // A bit below the 53 kept ones that is set somewhere further down breaks a tie correctly.
    if (rest != 0 || sticky)
        leading |= 1u;
    // For 1.0, top is 1 and zeros is 63: leading is 2^63 and the exponent 64 - 63 - 64 = -63,
    // which gives 1.
    const double value = std::ldexp(static_cast<double>(leading), 64 * top - zeros - kFractionBits);
    return negative ? -value : value;
}

float MoneyAmount::ToFloat() const {
    const double value = ToDouble();
    // Converting a double beyond the float range is undefined, so the clamp comes before the cast.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

std::vector<int> MoneyAmount::Words() const {
    std::vector<int> words;
    words.reserve(WordCount);
    for (const std::uint64_t limb : limbs_) {
        words.push_back(static_cast<int>(static_cast<std::uint32_t>(limb)));
        words.push_back(static_cast<int>(static_cast<std::uint32_t>(limb >> 32)));
    }
    // 2^63 keeps a fifth word of 0, because its fourth is negative as an int and would otherwise
    // be read back as the sign.
    const int sign = IsNegative() ? -1 : 0;
    // A high word may go when it only repeats the sign the word below it already carries.
    while (words.size() > 4 && words.back() == sign && (words[words.size() - 2] < 0) == (sign < 0))
        words.pop_back();
    return words;
}

bool MoneyAmount::FromWords(const std::vector<int>& words, MoneyAmount& out) {
    if (words.size() < 4 || words.size() > WordCount)
        return false;
    // Words left off come back as copies of the sign: -1 is stored as {0, 0, -1, -1} and the
    // higher words refill with ones.
    const std::uint32_t sign = words.back() < 0 ? ~std::uint32_t{0} : 0;
    MoneyAmount amount;
    for (std::size_t i = 0; i < WordCount; ++i) {
        const std::uint32_t word = i < words.size() ? static_cast<std::uint32_t>(words[i]) : sign;
        amount.limbs_[i / 2] |= static_cast<std::uint64_t>(word) << (32 * (i % 2));
    }
    if (IsMostNegative(amount.limbs_))
        return false;
    out = amount;
    return true;
}
