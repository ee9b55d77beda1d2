#pragma once

#include <optional>
#include <string_view>

#include "platform/input/Key.h"

// The engine's key for a browser key code (KeyboardEvent.code: "KeyA", "Digit1", "Space",
// "ArrowLeft", "F5", ...), which names the physical key whatever the layout; nothing for keys the
// engine does not name.
class BrowserKeys {
public:
    static std::optional<engine::Key> ToEngine(std::string_view code);
};
