#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "helpers/HiddenWindow.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "render/Gl.h"
#include "render/OffscreenFramebuffer.h"
#include "render/Renderer.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content";

constexpr int kWidth = 480;
constexpr int kHeight = 40;
constexpr int kStems = 40;

// A row of l's, dark on white: at small sizes each stem is thinner than a pixel, and the pen
// lands every stem at another fraction of a pixel.
std::string StemsScene(int fontSize) {
    return R"({"objects": [
    {"name": "Camera", "components": [{"kind": "Camera", "IsMain": true, "Background": "#FFFFFF"}]},
    {"name": "Screen", "components": [
        {"kind": "InterfaceCanvas", "ReferenceSize": [480, 40]},
        {"kind": "TextWidget", "Text": ")" +
           std::string(kStems, 'l') + R"(", "FontSize": )" + std::to_string(fontSize) +
           R"(, "Colour": "#000000", "Align": "Left"}]}]})";
}

// How dark each column is at its darkest, 0 (white) to 1 (black).
std::vector<float> ColumnInk(const std::vector<unsigned>& pixels) {
    std::vector<float> ink(kWidth, 0.0f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned red = pixels[static_cast<std::size_t>(y) * kWidth + x] & 0xFFu;
            ink[x] = std::max(ink[x], 1.0f - static_cast<float>(red) / 255.0f);
        }
    return ink;
}

// Runs of columns at least that dark: one for each stem that shows.
int DarkRuns(const std::vector<float>& ink, float dark) {
    int runs = 0;
    bool inRun = false;
    for (const float column : ink) {
        if (column >= dark && !inRun)
            ++runs;
        inRun = column >= dark;
    }
    return runs;
}

TEST(SmallText, EveryStemThinnerThanAPixelStillShows) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (./test starts Xvfb)";
    std::string error;
    const std::unique_ptr<DesktopWindow> window = OpenHiddenWindow(64, 64, error);
    ASSERT_TRUE(window) << error;

    // Below 10 px the stems stand closer than two pixels, so no clear column parts them.
    for (const int fontSize : {10, 12, 16}) {
        SCOPED_TRACE("font size " + std::to_string(fontSize));
        engine::World world;
        engine::Scene& scene = world.GetScene();
        scene.GetScreen() = {kWidth, kHeight};
        engine::ContentLoader::LoadSceneText(scene, StemsScene(fontSize), "scene");
        scene.Step(1.0f / 60.0f);
        engine::Renderer renderer(kContent);
        const engine::OffscreenFramebuffer target(kWidth, kHeight);
        target.Bind();
        renderer.Render(scene);
        std::vector<unsigned> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(DarkRuns(ColumnInk(pixels), 0.3f), kStems);
    }
}

} // namespace
