#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

class BrowserHost;

// What the page's tests may ask of a running game, as JSON: the input as the engine saw it, the
// screen, the main camera, the top-level objects and, when the game's world is loaded, its money,
// tutorial, spawn slots and first area's blocks with the screen points they show at. Screen
// points are pixels from the bottom-left, as the engine's input takes them.
class BrowserProbe {
public:
    static nlohmann::json State(const BrowserHost& host);
    // The first active object whose path ends with this one ("Tray/Num"), depth first: its screen
    // point (the centre of its interface rectangle, or its position seen by the main camera), its
    // path and its text if it shows one; null when there is none.
    static nlohmann::json Find(const BrowserHost& host, std::string_view path);
};
