// Texts with colour tags of any bytes: the visible text never holds more than the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/interface/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::RichText::Parse(text);
    if (engine::RichText::Visible(runs).size() > text.size())
        std::abort();
    return 0;
}
