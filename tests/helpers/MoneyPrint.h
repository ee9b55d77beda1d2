#pragma once

#include <ostream>

#include "core/MoneyAmount.h"

// Failed expectations show an amount as its nearest double, not its 80 bytes.
inline void PrintTo(const MoneyAmount& amount, std::ostream* out) {
    *out << amount.ToDouble();
}
