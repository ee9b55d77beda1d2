// Lists from text of any bytes: numbers, or a format or range error, never anything else.
// The first byte is the separator.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/ToolManager.h"

namespace {

template <class Parse> void Try(Parse parse) {
    try {
        parse();
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Try([&] { (void)ToolManager::GetListFloatByStr(text, separator); });
    Try([&] { (void)ToolManager::GetListIntByStr(text, separator); });
    std::vector<float> floats{1.0f};
    Try([&] { ToolManager::GetListByStr(floats, text, separator); });
    std::vector<int> ints{1};
    Try([&] { ToolManager::GetListByStr(ints, text, separator); });
    return 0;
}
