/*
 * Checks that a renderer which redraws only what changed leaves the same pixels as one which
 * redraws the whole frame. The fixture opens a hidden window, loads a small scene from text and
 * creates two renderers for it. The test applies a series of changes to that one scene, draws each
 * with the retaining renderer, draws the resulting state whole with the other, and compares the
 * two pictures. It also compares the number of redrawn pixels with what the change should cost:
 * nothing, part of the frame or all of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopWindow.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/AdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/EngineKinds.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "render/Gl.h"
#include "render/OffscreenFramebuffer.h"
#include "render/Renderer.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content";

// A colour + depth framebuffer standing in for a window, large enough for every screen size.
class Framebuffer {
public:
    Framebuffer(int width, int height) : target_(width, height) {}
    // What the renderer left there; the framebuffer is scribbled over first, so nothing of an
    // earlier frame can pass for this one's.
    std::vector<unsigned> Draw(engine::Renderer& renderer, const engine::Scene& scene) const {
        // Bound first, because the clear and the read-back act on the framebuffer that is
        // currently bound.
        target_.Bind();
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Even when nothing changed, the renderer has to put its kept picture here, or the magenta
        // would show up in the comparison.
        renderer.Render(scene);
        const engine::ScreenInfo& screen = scene.GetScreen();
        // One unsigned holds the four 8-bit channels of a pixel, so 200 x 300 takes 60000
        // elements. This relies on a 32-bit unsigned. The width is multiplied as size_t.
        std::vector<unsigned> pixels(static_cast<std::size_t>(screen.Width) * screen.Height);
        glReadPixels(0, 0, screen.Width, screen.Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    engine::OffscreenFramebuffer target_;
};

// Opaque, mirrored and see-through shapes, particles, a world canvas with a text over the
// ground and a screen canvas with an image and a text.
constexpr const char* kScene = R"({"objects": [
    {"name": "Camera", "position": [0, 6, 8], "rotation": [-35, 0, 0], "components": [
        {"kind": "Camera", "IsMain": true, "FieldOfView": 40, "Background": "#2F93D0"}]},
    {"name": "Sun", "rotation": [-50, 30, 0], "components": [
        {"kind": "Light", "Color": "#FFFFFF", "Intensity": 0.7, "Ambient": "#505050"}]},
    {"name": "Ground", "scale": [12, 0.2, 12], "components": [
        {"kind": "MeshRenderer", "Shape": "Box", "Color": "#3C9A46"}]},
    {"name": "House", "position": [-2, 0.6, 0], "components": [
        {"kind": "MeshRenderer", "Shape": "Box", "Color": "#D06040"}]},
    {"name": "Tower", "position": [2, 0.8, -1], "scale": [-1, 1.5, 1], "components": [
        {"kind": "MeshRenderer", "Shape": "Cylinder", "Color": "#E0E0E0"}]},
    {"name": "Glass", "position": [0, 0.6, 1], "components": [
        {"kind": "MeshRenderer", "Shape": "Sphere", "Color": "#80C0FF80"}]},
    {"name": "Sparks", "position": [1, 1, 1], "components": [
        {"kind": "ParticleEffect", "Count": 6, "Lifetime": 0.2, "Speed": 0.5, "Size": 0.3,
         "Color": "#FFE27A", "Gravity": 0}]},
    {"name": "Tip", "position": [-2, 1.5, 0.6], "scale": [0.01, 0.01, 0.01], "components": [
        {"kind": "InterfaceRect", "Size": [200, 80]},
        {"kind": "InterfaceCanvas", "Placement": "World"},
        {"kind": "TextWidget", "Text": "+15", "FontSize": 64, "Colour": "#FFF6DC"}]},
    {"name": "Screen", "components": [
        {"kind": "InterfaceCanvas", "ReferenceSize": [200, 300]}],
     "children": [
        {"name": "Bar", "components": [
            {"kind": "InterfaceRect", "AnchorMin": [0, 0.85], "AnchorMax": [1, 1], "Size": [0, 0]},
            {"kind": "ImageWidget", "Colour": "#20304080"}]},
        {"name": "Money", "components": [
            {"kind": "InterfaceRect", "AnchorMin": [0, 0.85], "AnchorMax": [1, 1], "Size": [0, 0]},
            {"kind": "TextWidget", "Text": "1.0K", "FontSize": 30, "Colour": "#FFFFFF"}]}]}]})";

class RetainedFrames : public testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp here, but gtest still calls TearDown; the pointers are null then
        // and resetting them does nothing.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display (./test starts Xvfb)";
        DesktopWindow::Settings settings;
        settings.Visible = false;
        settings.Vsync = false;
        settings.Width = 64;
        settings.Height = 64;
        std::string error;
        // Opened before the framebuffer and the renderers are made, since their GL objects need
        // the window's context.
        window_ = DesktopWindow::Open(settings, error);
        ASSERT_TRUE(window_) << error;
        // Has to come before the scene text is loaded, because the text names its components by
        // kind.
        engine::RegisterEngineKinds();
        // As large as the biggest screen used below, the 240 x 320 of the resize step; the scene
        // starts at 200 x 300.
        framebuffer_ = std::make_unique<Framebuffer>(240, 320);
        scene_ = std::make_unique<engine::Scene>();
        scene_->GetScreen() = {200, 300};
        engine::ContentLoader::LoadSceneText(*scene_, kScene, "scene");
        kept_ = std::make_unique<engine::Renderer>(kContent);
        whole_ = std::make_unique<engine::Renderer>(kContent);
        // One frame is run so that the components have started before the first picture is drawn.
        scene_->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        // The GL objects are released here while the window is still open; window_ goes later,
        // with the fixture's members.
        kept_.reset();
        whole_.reset();
        scene_.reset();
        framebuffer_.reset();
    }

    // The path must exist, as the result of Find is dereferenced unchecked. "Tower", for one,
    // cannot be named after the step that destroys it.
    engine::GameObject& Object(std::string_view path) { return *scene_->Find(path); }

    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<Framebuffer> framebuffer_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::Renderer> kept_;  // keeps what did not change
    std::unique_ptr<engine::Renderer> whole_; // draws every frame whole
};

TEST_F(RetainedFrames, EveryFrameShowsWhatAWholeRedrawShows) {
    enum class Redraw { Nothing, Part, All };
    struct Change {
        const char* What;
        std::function<void()> Make;
        Redraw Expected;
        // Frames drawn after the change; the redrawn pixels are summed over them.
        int Frames = 1;
    };
    // Held outside the steps, so the banner outlives the one that creates it and is still owned
    // during the camera and resize steps.
    std::shared_ptr<engine::Ad> banner;
    // The steps run in this order on one scene, each starting from what the last one left, so
    // moving one changes the later ones. The particles live 0.2 s, or 12 frames: 3 frames show
    // them in flight, and the 20 that follow outlast them.
    const Change changes[] = {
        {"nothing", [] {}, Redraw::Nothing},
        {"a house moves",
         [&] {
             Object("House").SetLocalPosition({-1.5f, 0.6f, 0.3f});
         },
         Redraw::Part},
        {"a see-through shape changes colour",
         [&] { Object("Glass").GetComponent<engine::MeshRenderer>()->Color.a = 0.3f; },
         Redraw::Part},
        {"a house is set down",
         [&] {
             engine::GameObject& house = scene_->CreateObject("New house");
             house.SetLocalPosition({0.5f, 0.5f, -2.0f});
             house.AddComponent<engine::MeshRenderer>().Color = {0.9f, 0.8f, 0.2f, 1.0f};
         },
         Redraw::Part},
        {"a mirrored shape goes", [&] { scene_->Destroy(Object("Tower")); }, Redraw::Part},
        {"particles fly", [&] { Object("Sparks").GetComponent<engine::ParticleEffect>()->Play(); },
         Redraw::Part, 3},
        {"particles die out", [] {}, Redraw::Part, 20},
        {"a tip floats up",
         [&] {
             Object("Tip").SetLocalPosition({-2.0f, 1.7f, 0.6f});
         },
         Redraw::Part},
        {"the money counts up",
         [&] { Object("Screen/Money").GetComponent<engine::TextWidget>()->Text = "1.1K"; },
         Redraw::Part},
        {"an image is hidden",
         [&] { Object("Screen/Bar").GetComponent<engine::ImageWidget>()->SetEnabled(false); },
         Redraw::Part},
        {"a banner appears",
         [&] {
             banner = scene_->GetAds().CreateBanner(engine::AdUnits::Banner(),
                                                    engine::AdsService::StandardBanner,
                                                    engine::BannerPosition::Top);
             banner->Load();
         },
         Redraw::Part, 120},
        {"the camera moves",
         [&] {
             Object("Camera").SetLocalPosition({0.2f, 6.0f, 8.0f});
         },
         Redraw::All},
        {"the screen is resized",
         [&] {
             scene_->GetScreen() = {240, 320};
         },
         Redraw::All},
        {"nothing again", [] {}, Redraw::Nothing},
    };
    // Gives the retaining renderer its first picture. Without it the "nothing" step would have to
    // draw the whole frame and its expected count of 0 would fail.
    framebuffer_->Draw(*kept_, *scene_);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.What);
        change.Make();
        long redrawn = 0;
        std::vector<unsigned> kept;
        for (int frame = 0; frame < change.Frames; ++frame) {
            scene_->Step(1.0f / 60.0f);
            // Each frame replaces the picture, so the comparison below uses the last one, while
            // the pixel count takes in all of them.
            kept = framebuffer_->Draw(*kept_, *scene_);
            redrawn += kept_->LastRedrawnPixels();
        }
        // Both renderers are of the same class, so this one must be told each time to redraw in
        // full. The scene is not stepped in between, so both pictures show the same moment.
        whole_->RedrawEverything();
        const std::vector<unsigned> whole = framebuffer_->Draw(*whole_, *scene_);
        // Fatal on purpose: the loop below indexes both pictures by the size of the first.
        ASSERT_EQ(kept.size(), whole.size());
        const engine::ScreenInfo& screen = scene_->GetScreen();
        std::size_t wrong = 0, first = 0;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != whole[i] && wrong++ == 0)
                first = i;
        // An index turns into column and row: at width 200, index 1234 is column 34 of row 6, with
        // rows counted from the bottom as glReadPixels delivers them.
        EXPECT_EQ(wrong, 0u) << "first at " << first % screen.Width << ", " << first / screen.Width;
        // The cost of redrawing every frame in full: 60000 pixels for one frame at 200 x 300,
        // 180000 for three. A Part step has to stay below that sum, so single frames in it may
        // still be empty or full.
        const long everything = static_cast<long>(screen.Width) * screen.Height * change.Frames;
        switch (change.Expected) {
        case Redraw::Nothing:
            EXPECT_EQ(redrawn, 0);
            break;
        case Redraw::Part:
            EXPECT_GT(redrawn, 0);
            EXPECT_LT(redrawn, everything);
            break;
        case Redraw::All:
            EXPECT_EQ(redrawn, everything);
            break;
        }
    }
}

} // namespace
