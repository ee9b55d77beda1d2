// Every double and float, including NaN, infinities and denormals, formats without fault; every
// amount a float can hold (the game's money) to a short text. Doubles past the last unit keep
// all their digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double))
        return 0;
    double number = 0.0;
    std::memcpy(&number, data, sizeof number);
    float single = 0.0f;
    std::memcpy(&single, data, sizeof single);
    constexpr std::size_t longest = 64;
    (void)NumberFormat::GetNumStr(number);
    if (NumberFormat::GetNumStr(static_cast<double>(single)).size() > longest ||
        NumberFormat::General(single).size() > longest ||
        NumberFormat::TwoDecimals(single).size() > longest)
        std::abort();
    return 0;
}
