#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "BusyWorldSave.h"
#include "app/common/AppKinds.h"
#include "app/desktop/DesktopWindow.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/AdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "render/Gl.h"
#include "render/OffscreenFramebuffer.h"
#include "render/Renderer.h"

// Counts C++ allocations, so the benchmark can show that drawing a frame makes none.
class AllocationCounter {
public:
    static inline std::atomic<long> Count{0};
};

// The replacements pair malloc with free themselves; GCC cannot see that across the replaced
// operators and warns about a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    AllocationCounter::Count.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

// Shows a banner and an interstitial over the scene, as the local ads service draws them.
void ShowAds(engine::Scene& scene, std::shared_ptr<engine::Ad>& banner,
             std::shared_ptr<engine::Ad>& interstitial) {
    engine::AdsService& ads = scene.GetAds();
    banner = ads.CreateBanner(engine::AdUnits::Banner(), engine::AdsService::StandardBanner,
                              engine::BannerPosition::Top);
    interstitial = ads.CreateInterstitial(engine::AdUnits::Interstitial());
    banner->Load();
    interstitial->Load();
    for (int frame = 0; frame < 90; ++frame)
        scene.Step(1.0f / 60.0f);
    interstitial->Show();
    scene.Step(1.0f / 60.0f);
}

// The scene file under content/, or an empty one: a camera that clears the screen, and nothing.
void LoadFrameScene(engine::Scene& scene, const char* sceneFile) {
    if (!sceneFile) {
        engine::ContentLoader::LoadSceneText(
            scene,
            R"({"objects": [{"name": "Main Camera", "components": [{"kind": "Camera", "IsMain": true}]}]})",
            "empty");
        return;
    }
    engine::ContentLoader(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content")
        .Load(scene, sceneFile);
}

struct FrameOptions {
    bool WithAds = false;
    // Every frame drawn whole, as if nothing were kept from the frame before.
    bool RedrawEach = false;
    // Drawn into a shown 720 x 1280 window and presented, instead of into an offscreen target.
    bool InWindow = false;
};

// A window for the GL context: hidden and tiny when the frame goes offscreen, else the frame's
// own. A busy virtual display now and then refuses a connection; one repetition skipped would
// stop the whole run (repetitions must agree on their iterations), so try again first.
std::unique_ptr<DesktopWindow> OpenBenchWindow(benchmark::State& state, bool shown) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (./test starts Xvfb)");
        return nullptr;
    }
    std::string error;
    DesktopWindow::Settings settings;
    settings.Visible = shown;
    settings.Vsync = false;
    settings.Width = shown ? 720 : 64;
    settings.Height = shown ? 1280 : 64;
    std::unique_ptr<DesktopWindow> window;
    for (int attempt = 0; attempt < 5 && !window; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = DesktopWindow::Open(settings, error);
    }
    if (!window)
        state.SkipWithError(error.c_str());
    return window;
}

void SceneFrame(benchmark::State& state, const char* sceneFile, FrameOptions options = {}) {
    const auto window = OpenBenchWindow(state, options.InWindow);
    if (!window)
        return;
    {
        // Offscreen, so the frame size does not depend on the display's.
        const engine::OffscreenFramebuffer target(720, 1280);
        if (!target.Complete()) {
            state.SkipWithError("offscreen target incomplete");
            return;
        }
        if (options.InWindow)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        RegisterAppKinds();
        engine::World world;
        engine::Scene& scene = world.GetScene();
        LoadFrameScene(scene, sceneFile);
        scene.GetScreen() = {720, 1280};
        scene.Step(1.0f / 60.0f);
        std::shared_ptr<engine::Ad> banner, interstitial;
        if (options.WithAds)
            ShowAds(scene, banner, interstitial);
        engine::Renderer renderer(std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content");
        // Buffers reach their size, for this frame's lists and the last frame's, and the driver
        // has built its shaders for every kind of frame: a few seconds of play, so the houses
        // have paid at least once.
        // In the window, as its host draws: into the back buffer when the window says what that
        // holds, then shown.
        const auto draw = [&] {
            const std::optional<int> age =
                options.InWindow ? window->ReadyBackBuffer() : std::nullopt;
            if (age)
                renderer.RenderInPlace(scene, *age);
            else
                renderer.Render(scene);
        };
        for (int frame = 0; frame < (options.RedrawEach ? 2 : 300); ++frame) {
            scene.Step(1.0f / 60.0f);
            draw();
            if (options.InWindow)
                window->Present(renderer.LastChanges());
        }
        glFinish();
        long drawAllocations = 0;
        double redrawn = 0.0;
        for (auto _ : state) {
            scene.Step(1.0f / 60.0f);
            const long before = AllocationCounter::Count.load();
            if (options.RedrawEach)
                renderer.RedrawEverything();
            draw();
            redrawn += static_cast<double>(renderer.LastRedrawnPixels()) / (720.0 * 1280.0);
            drawAllocations += AllocationCounter::Count.load() - before;
            if (options.InWindow)
                window->Present(renderer.LastChanges());
            glFinish(); // the software rasteriser works behind the call; count it all
        }
        state.counters["draw_calls"] = renderer.LastDrawCalls();
        state.counters["redrawn_share"] = redrawn / static_cast<double>(state.iterations());
        state.counters["allocations_per_draw"] =
            static_cast<double>(drawAllocations) / static_cast<double>(state.iterations());
    }
}

// Target: one frame of the sample scene at 720 x 1280 in at most 4 ms on Mesa's software GL.
void BM_SampleSceneFrame(benchmark::State& state) {
    SceneFrame(state, "sample.json");
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond);

// The same with a banner and an interstitial on screen: still no allocations per draw.
void BM_SampleSceneFrameWithAds(benchmark::State& state) {
    SceneFrame(state, "sample.json", {.WithAds = true});
}
BENCHMARK(BM_SampleSceneFrameWithAds)->Unit(benchmark::kMillisecond);

// Every model of the world on one island (content/gallery.json), drawn whole each frame, to weigh
// the models' cost against a frame that only clears the screen.
void BM_GalleryFrame(benchmark::State& state) {
    SceneFrame(state, "gallery.json", {.RedrawEach = true});
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// A frame of the busy first island of the default world, drawn offscreen. The island idles as a
// player leaves it: what is kept from the frame before is kept.
void BM_BusyIslandFrame(benchmark::State& state) {
    const BusyWorldSave save(1);
    SceneFrame(state, "scene.json");
}
BENCHMARK(BM_BusyIslandFrame)->Unit(benchmark::kMillisecond);

// The same island drawn whole every frame, as every frame is while the camera moves.
void BM_BusyIslandFrameMoving(benchmark::State& state) {
    const BusyWorldSave save(1);
    SceneFrame(state, "scene.json", {.RedrawEach = true});
}
BENCHMARK(BM_BusyIslandFrameMoving)->Unit(benchmark::kMillisecond);

// A camera that only clears: after the first frame nothing changes, so this is the copy of the
// kept picture to the screen.
void BM_EmptyFrame(benchmark::State& state) {
    SceneFrame(state, nullptr);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The same camera clearing the whole screen each frame: a bare clear and the copy.
void BM_ClearedFrame(benchmark::State& state) {
    SceneFrame(state, nullptr, {.RedrawEach = true});
}
BENCHMARK(BM_ClearedFrame)->Unit(benchmark::kMillisecond);

// Target: the busy island as a player's window shows it, drawn into the window and presented, at
// most 1.5 times an empty window frame (run with LP_NUM_THREADS=2).
void BM_BusyIslandWindowFrame(benchmark::State& state) {
    const BusyWorldSave save(1);
    SceneFrame(state, "scene.json", {.InWindow = true});
}
BENCHMARK(BM_BusyIslandWindowFrame)->Unit(benchmark::kMillisecond);

// What a window frame costs at the least, without the game or the renderer: a clear of colour and
// depth, and the present. The busy island's window frame is held against this.
void BM_EmptyWindowFrame(benchmark::State& state) {
    const auto window = OpenBenchWindow(state, true);
    if (!window)
        return;
    glViewport(0, 0, 720, 1280);
    glClearColor(0.2f, 0.5f, 0.8f, 1.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->SwapBuffers();
        glFinish();
    }
}
BENCHMARK(BM_EmptyWindowFrame)->Unit(benchmark::kMillisecond);

} // namespace
