#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

// Turns a touch screen's fingers into the engine's input. The first finger down is the primary
// pointer (press, drag, release, taps); fingers added while it is down are the extra touches that
// make a pinch. When the primary finger lifts, the gesture is over: the extra touches lift with
// it and fingers still on the glass are ignored until every finger is up, so a leftover finger
// never turns into a sudden drag. A cancelled touch (the browser took it over) lifts like a
// release.
class TouchRouter {
public:
    struct Finger {
        long Id = 0;            // the platform's identifier of the finger
        glm::vec2 Screen{0.0f}; // in pixels, origin bottom-left
    };

    explicit TouchRouter(engine::Input& input) : input_(input) {}

    void Began(const std::vector<Finger>& fingers);
    void Moved(const std::vector<Finger>& fingers);
    void Ended(const std::vector<Finger>& fingers);

    bool PrimaryDown() const { return primary_.has_value(); }
    int FingersDown() const { return static_cast<int>(down_.size()); }

private:
    struct Tracked {
        long Id = 0;
        glm::vec2 Screen{0.0f};
    };

    Tracked* Find(long id);
    void Forget(long id);
    void SendExtras();

    engine::Input& input_;
    std::vector<Tracked> down_; // every finger on the glass, in the order they came down
    std::optional<long> primary_;
    std::vector<long> extras_; // fingers that are extra touches, in order
};
