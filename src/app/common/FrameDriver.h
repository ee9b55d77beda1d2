#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/ScreenInfo.h"

namespace engine {
class DirtyRegion;
class FontAtlas;
class Renderer;
class Scene;
} // namespace engine

class ReplayPlayer;
class StartupClock;

// One frame as every drawing host runs it: the screen takes the drawable's size, its safe area
// and its pixel density, an optional replay feeds its moves, then one Step and the drawing. Needs a
// current GL context for its whole life.
class FrameDriver {
public:
    // Frames longer than this (a dragged window, a sleeping machine, a page in the background)
    // count as this long, so game time never leaps ahead.
    static constexpr float MaxFrameSeconds = 0.1f;

    // The time a frame takes, given the measured time since the last one.
    static float FrameTime(double measuredSeconds);

    // The interface texts' font, baked into its atlas.
    struct Font {
        std::shared_ptr<const engine::FontAtlas> Atlas; // null: texts are not drawn
        std::string Error;                              // why there is no atlas
    };
    // Needs no GL, so it may run on a thread of its own. No content folder: no font, no error.
    static Font BakeFont(const std::filesystem::path& contentDir);

    // contentDir holds the font and the pictures (empty: no texts, no pictures); the font is
    // baked here unless it comes baked. startup, when given, has the first frame's step and
    // drawing marked.
    FrameDriver(engine::Scene& scene, const std::filesystem::path& contentDir,
                StartupClock* startup = nullptr, std::optional<Font> font = std::nullopt);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // drawable: in pixels, 0 x 0 when minimised (stepped, not drawn; false). backBufferAge:
    // drawn straight into the bound window's back buffer, which holds the frame drawn that many
    // frames ago (0: none); empty: drawn into the renderer's own picture and copied there.
    bool Frame(glm::ivec2 drawable, float pixelsPerPoint, float deltaSeconds,
               ReplayPlayer* replay = nullptr, std::optional<int> backBufferAge = std::nullopt);
    // The safe area's insets in points; each frame turns them into pixels at its density.
    void SetSafeInsets(engine::ScreenInsets points) { safePoints_ = points; }
    // Where the frame drawn last differs from the one before.
    const engine::DirtyRegion& LastChanges() const;
    long FramesRun() const { return frames_; }

private:
    void Mark(const char* phase) const;

    engine::Scene& scene_;
    StartupClock* startup_;
    std::unique_ptr<engine::Renderer> renderer_;
    long frames_ = 0;
    engine::ScreenInsets safePoints_;
};
