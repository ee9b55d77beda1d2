/*
 * Maps keys to lower-case names and back through one table indexed by the numeric value of the
 * key, so both directions stay in agreement.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// An entry's position is its key's value, so this list must follow the order of the enum. A key
// added there without a name here leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "space", "enter", "escape", "backspace", "tab", "left", "right", "up", "down", "a",
    "b",     "c",     "d",      "e",         "f",   "g",    "h",     "i",  "j",    "k",
    "l",     "m",     "n",      "o",         "p",   "q",    "r",     "s",  "t",    "u",
    "v",     "w",     "x",      "y",         "z",   "0",    "1",     "2",  "3",    "4",
    "5",     "6",     "7",      "8",         "9",   "f1",   "f2",    "f3", "f4",   "f5",
    "f6",    "f7",    "f8",     "f9",        "f10", "f11",  "f12"};

} // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compares whole names, so "F1" finds "f1" but "f" finds only the letter.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == lower)
            return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

} // namespace engine
