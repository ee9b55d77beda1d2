/*
 * Checks the translation from the browser's key code strings to engine keys, with samples from
 * each group of names and then codes that must give no key.
 */
#include <gtest/gtest.h>

#include "app/browser/BrowserKeys.h"

using engine::Key;

TEST(BrowserKeys, MapsThePhysicalKeyCodesTheEngineNamesAndNothingElse) {
    const std::pair<const char*, Key> cases[] = {
        {"KeyA", Key::A},      {"KeyZ", Key::Z},         {"Digit0", Key::Num0},
        {"Digit9", Key::Num9}, {"Numpad7", Key::Num7},   {"NumpadEnter", Key::Enter},
        {"F1", Key::F1},       {"F12", Key::F12},        {"Space", Key::Space},
        {"Enter", Key::Enter}, {"Escape", Key::Escape},  {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},     {"ArrowLeft", Key::Left}, {"ArrowDown", Key::Down},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(BrowserKeys::ToEngine(code), key) << code;
    // Includes bare prefixes such as "Key" and "Digit", which must not match without their last
    // character, and F13, one past the supported range.
    for (const char* unnamed : {"F13", "ShiftLeft", "NumpadAdd", "Key", "Digit", "Arrow", "", "a"})
        EXPECT_EQ(BrowserKeys::ToEngine(unnamed), std::nullopt) << unnamed;
}
