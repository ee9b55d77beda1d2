#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

// A malformed replay: the message names the file, the line and what was expected.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a replay file.
struct ReplayMove {
    enum class Kind { Down, Move, Up, Key, Wait };
    Kind What = Kind::Wait;
    glm::vec2 Position{0.0f}; // screen pixels, origin bottom-left (down, move)
    engine::Key Pressed = engine::Key::Space;
    float Seconds = 0.0f;         // wait
    std::int64_t Nanoseconds = 0; // wait, counted exactly
    int Line = 0;
};

// A scripted sequence of moves, one a line: `down X Y`, `move X Y`, `up`, `key NAME`,
// `wait SECONDS`. Blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte
// order mark. A wait, and all the waits together, last at most a day.
class ReplayScript {
public:
    std::vector<ReplayMove> Moves;

    // source names the text in messages ("tap.replay:3: ...").
    static ReplayScript Parse(std::string_view text, std::string_view source);
    static ReplayScript Load(const std::filesystem::path& file);
};
