#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DesktopWindow.h"
#include "app/SampleKinds.h"
#include "core/GameKinds.h"
#include "platform/ContentLoader.h"
#include "platform/EngineKinds.h"
#include "platform/Scene.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

// An offscreen colour + depth target, so the frame size does not depend on the display's.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    bool Complete() const {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
};

// Target: one frame of the sample scene at 720 x 1280 in at most 4 ms on Mesa's software GL.
void BM_SampleSceneFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (./test starts Xvfb)");
        return;
    }
    std::string error;
    DesktopWindow::Settings settings;
    settings.Visible = false;
    settings.Vsync = false;
    settings.Width = 64;
    settings.Height = 64;
    const auto window = DesktopWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        OffscreenTarget target(720, 1280);
        if (!target.Complete()) {
            state.SkipWithError("offscreen target incomplete");
            return;
        }
        engine::RegisterEngineKinds();
        RegisterGameKinds();
        RegisterSampleKinds();
        engine::Scene scene;
        engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content").Load(scene);
        scene.GetScreen() = {720, 1280};
        engine::Renderer renderer(std::filesystem::path(TIDETOWN_SOURCE_DIR) /
                                  "content/fonts/DejaVuSans.ttf");
        for (auto _ : state) {
            scene.Step(1.0f / 60.0f);
            renderer.Render(scene);
            glFinish(); // the software rasteriser works behind the call; count it all
        }
        state.counters["draw_calls"] = renderer.LastDrawCalls();
    }
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
