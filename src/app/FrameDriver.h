#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

namespace engine {
class Renderer;
class Scene;
} // namespace engine

class ReplayPlayer;
class StartupClock;

// One frame as every drawing host runs it: the screen takes the drawable's size, the local ads
// its pixel density, an optional replay feeds its moves, then one Step and the drawing. Needs a
// current GL context for its whole life.
class FrameDriver {
public:
    // Frames longer than this (a dragged window, a sleeping machine, a page in the background)
    // count as this long, so game time never leaps ahead.
    static constexpr float MaxFrameSeconds = 0.1f;

    // The time a frame takes, given the measured time since the last one.
    static float FrameTime(double measuredSeconds);

    // contentDir holds the font and the pictures (empty: no texts, no pictures). startup, when
    // given, has the making of the renderer and the first frame's step and drawing marked.
    FrameDriver(engine::Scene& scene, const std::filesystem::path& contentDir,
                StartupClock* startup = nullptr);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // drawable: in pixels, 0 x 0 when minimised (stepped, not drawn).
    void Frame(glm::ivec2 drawable, float pixelsPerPoint, float deltaSeconds,
               ReplayPlayer* replay = nullptr);
    long FramesRun() const { return frames_; }

private:
    void Mark(const char* phase) const;

    engine::Scene& scene_;
    StartupClock* startup_;
    std::unique_ptr<engine::Renderer> renderer_;
    long frames_ = 0;
};
