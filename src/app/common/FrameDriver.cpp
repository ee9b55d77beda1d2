/*
 * Carries one frame from a host's measurements to the screen. Frame writes the size, insets and
 * density into the scene, lets a replay act on the input, steps the scene and then draws it. The
 * renderer is made once in the constructor, around a font that is handed in or baked there. The
 * frame counter limits the startup marks to the first frame.
 */
#include "app/common/FrameDriver.h"

#include <algorithm>
#include <cmath>

#include "app/common/ReplayPlayer.h"
#include "app/common/StartupClock.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "render/FontAtlas.h"
#include "render/Renderer.h"

FrameDriver::FrameDriver(engine::Scene& scene, const std::filesystem::path& contentDir,
                         StartupClock* startup, std::optional<Font> font)
    : scene_(scene), startup_(startup) {
    if (!font)
        font = BakeFont(contentDir);
    if (!font->Error.empty())
        engine::Log::Error("texts are not drawn: " + font->Error);
    renderer_ = std::make_unique<engine::Renderer>(std::move(font->Atlas), contentDir);
}

FrameDriver::Font FrameDriver::BakeFont(const std::filesystem::path& contentDir) {
    Font font;
    if (!contentDir.empty())
        font.Atlas =
            engine::FontAtlas::LoadContent(contentDir, engine::Renderer::FontPath, font.Error);
    return font;
}

// Defined here, where Renderer is a complete type; the header only declares it, and unique_ptr
// cannot delete it there.
FrameDriver::~FrameDriver() = default;

float FrameDriver::FrameTime(double measuredSeconds) {
    // A negative measurement counts as 0, and 0.25 s counts as 0.1 s.
    return static_cast<float>(std::clamp(measuredSeconds, 0.0, double{MaxFrameSeconds}));
}

bool FrameDriver::Frame(glm::ivec2 drawable, float pixelsPerPoint, float deltaSeconds,
                        ReplayPlayer* replay, std::optional<int> backBufferAge) {
    // A minimised window's 0 x 0 becomes 1 x 1, so the step still gets a screen with an area.
    scene_.GetScreen().Width = std::max(drawable.x, 1);
    scene_.GetScreen().Height = std::max(drawable.y, 1);
    // Rounds to the nearest pixel: 47 points at a density of 2.5 are 117.5, which gives 118.
    const auto pixels = [pixelsPerPoint](int points) {
        return static_cast<int>(std::lround(static_cast<float>(points) * pixelsPerPoint));
    };
    scene_.GetScreen().SafeInsets = {pixels(safePoints_.Top), pixels(safePoints_.Right),
                                     pixels(safePoints_.Bottom), pixels(safePoints_.Left)};
    scene_.GetScreen().PixelsPerPoint = pixelsPerPoint;
    // Must come before Step, so that the step already finds this frame's move in the input.
    if (replay)
        replay->BeforeFrame(scene_.GetInput(), deltaSeconds);
    scene_.Step(deltaSeconds);
    if (frames_ == 0)
        Mark("first step");
    // Tests the drawable itself, since the screen's size was raised to at least 1 above.
    const bool drawn = drawable.x > 0 && drawable.y > 0;
    if (drawn && backBufferAge)
        renderer_->RenderInPlace(scene_, *backBufferAge);
    else if (drawn)
        renderer_->Render(scene_);
    if (frames_ == 0)
        Mark("first draw");
    ++frames_;
    return drawn;
}

const engine::DirtyRegion& FrameDriver::LastChanges() const {
    return renderer_->LastChanges();
}

void FrameDriver::Mark(const char* phase) const {
    if (startup_)
        startup_->Mark(phase);
}
