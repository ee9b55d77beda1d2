#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

// An amount of money held exactly: a signed fixed-point number of 640 bits, 64 of them after the
// point. Every payment and price the game makes (floats, and doubles of whole or halved
// amounts) is added or taken without rounding at any balance up to about 10^173, so a small
// payment still counts at the top of the number format's suffixes. Amounts finer than 2^-64
// are rounded to the nearest 2^-64; a sum past the largest amount stays at it (either sign).
// A plain value type: copying it copies the amount.
class MoneyAmount {
public:
    static constexpr int Limbs = 10; // limb 0 holds the fraction, limb Limbs-1 the sign bit
    static constexpr int WordCount = 2 * Limbs;

    constexpr MoneyAmount() = default;
    // Not a number counts as nothing; an infinity as the largest amount of its sign.
    MoneyAmount(double amount); // NOLINT: money is written as plain numbers throughout

    MoneyAmount& operator+=(const MoneyAmount& other);
    MoneyAmount& operator-=(const MoneyAmount& other);
    friend MoneyAmount operator+(MoneyAmount a, const MoneyAmount& b) { return a += b; }
    friend MoneyAmount operator-(MoneyAmount a, const MoneyAmount& b) { return a -= b; }
    MoneyAmount operator-() const;

    friend bool operator==(const MoneyAmount&, const MoneyAmount&) = default;
    friend std::strong_ordering operator<=>(const MoneyAmount& a, const MoneyAmount& b);

    bool IsNegative() const { return (limbs_[Limbs - 1] >> 63) != 0; }
    // The nearest double (display, the game's float readers).
    double ToDouble() const;
    // The nearest float, kept within the finite floats: the value an older store keeps.
    float ToFloat() const;
    explicit operator double() const { return ToDouble(); }

    static MoneyAmount Largest();

    // The exact amount as 32-bit words, least significant first, the fraction's two words
    // included; high words that only repeat the sign are left off (at least four remain).
    std::vector<int> Words() const;
    // The amount of Words; false (and `out` untouched) for a list of the wrong length.
    static bool FromWords(const std::vector<int>& words, MoneyAmount& out);

private:
    using LimbArray = std::array<std::uint64_t, Limbs>;
    // Adds b to a; false when the signed sum left the range (a then holds the wrapped sum).
    static bool AddLimbs(LimbArray& a, const LimbArray& b);
    void Saturate(bool negative);

    LimbArray limbs_{};
};
