#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What a message may quote of the input it got: a short, printable excerpt. Quotes and
// backslashes are escaped, control characters and bytes that are not UTF-8 are shown as \xNN,
// and text beyond the limit becomes "...", so a megabyte line or binary bytes never reach the
// terminal raw.
class TextExcerpt {
public:
    static constexpr std::size_t DefaultLength = 60; // characters

    static std::string Of(std::string_view text, std::size_t length = DefaultLength);
};

} // namespace engine
