// Replay files of any bytes: a ReplayError naming the line, or moves.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/common/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)ReplayScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "fuzz.replay");
    } catch (const ReplayError&) {
    }
    return 0;
}
