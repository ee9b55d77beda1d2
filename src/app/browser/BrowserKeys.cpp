#include "app/browser/BrowserKeys.h"

#include <array>

namespace {

// Prefixes that stand before the engine's own key name.
constexpr std::array<std::string_view, 3> Prefixes = {"Key", "Digit", "Arrow"};

} // namespace

std::optional<engine::Key> BrowserKeys::ToEngine(std::string_view code) {
    for (const std::string_view prefix : Prefixes)
        if (code.starts_with(prefix) && code.size() > prefix.size())
            return engine::KeyFromName(code.substr(prefix.size()));
    if (code == "NumpadEnter")
        return engine::Key::Enter;
    if (code.starts_with("Numpad") && code.size() == 7)
        return engine::KeyFromName(code.substr(6));
    // The rest are written as the engine writes them, capitalised: "Space", "Escape", "F5".
    if (code.size() < 2 || code[0] < 'A' || code[0] > 'Z')
        return std::nullopt;
    return engine::KeyFromName(code);
}
