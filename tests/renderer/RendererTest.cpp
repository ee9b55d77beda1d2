/*
 * Checks that a renderer which redraws just the changed parts of a frame still shows the picture a
 * full redraw would give. The tests load kScene into a fresh world and draw it with kept_, which
 * carries its picture over from frame to frame; where a reference is needed, whole_ draws the same
 * scene from scratch and the two pixel arrays are compared. Frames go to off-screen framebuffers
 * that play a window's back buffers, or to a real window. The changes are applied in sequence to
 * one scene, so each starts from what the former ones left behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "helpers/WindowPixels.h"
#include "platform/ads/AdUnits.h"
#include "platform/ads/AdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/OffscreenFramebuffer.h"
#include "render/Renderer.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

const std::filesystem::path kContent = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content";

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

// A colour + depth framebuffer standing in for a window's back buffer, large enough for every
// screen size.
class Framebuffer {
public:
    // Starts out scribbled, so a pixel that the first frame fails to draw shows up as magenta
    // instead of whatever the driver left in new memory.
    Framebuffer(int width, int height) : target_(width, height) { Scribble(); }
    void Bind() const { target_.Bind(); }
    // Over everything, so nothing of an earlier frame can pass for a later one's.
    void Scribble() const {
        target_.Bind();
        // glClear obeys the scissor box, so a box left on by an earlier draw would let old pixels
        // survive outside it.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // What the bound framebuffer holds, bottom row first.
    static std::vector<unsigned> Pixels(const engine::ScreenInfo& screen) {
        // Four bytes per pixel land in one unsigned. The widening to size_t comes before the
        // multiplication, so the product is not computed in int.
        std::vector<unsigned> pixels(static_cast<std::size_t>(screen.Width) * screen.Height);
        glReadPixels(0, 0, screen.Width, screen.Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    engine::OffscreenFramebuffer target_;
};

// How frames reach the framebuffers that stand in for a window's back buffers.
struct Way {
    const char* Name;
    int Buffers = 1;      // taken in turn, as a window's swap chain
    bool InPlace = false; // drawn straight into them, else into the renderer's own target
    int TargetEvery = 0;  // in place, but every n-th frame through the target
};

// The back buffers of a window: each knows which frame it holds, so its age is known.
class BackBuffers {
public:
    // The buffers get the largest size the test will use, because they are not made again when the
    // screen is resized from 200 x 300 to 240 x 320.
    BackBuffers(const Way& way, int width, int height) : way_(way) {
        for (int i = 0; i < way.Buffers; ++i) {
            buffers_.push_back(std::make_unique<Framebuffer>(width, height));
            drawnAt_.push_back(-1);
        }
    }
    // Draws one frame into the next buffer in turn and returns its pixels. The renderer is told
    // how old the buffer's picture is, so it can bring it up to date with the changes made since
    // then.
    std::vector<unsigned> Draw(engine::Renderer& renderer, const engine::Scene& scene) {
        const std::size_t next = static_cast<std::size_t>(frame_ % way_.Buffers);
        const Framebuffer& buffer = *buffers_[next];
        // With TargetEvery at 3, frames 0, 3 and 6 go through the target and the frames between
        // them are drawn in place, which tests the switch in both directions.
        const bool throughTarget =
            !way_.InPlace || (way_.TargetEvery > 0 && frame_ % way_.TargetEvery == 0);
        // The age counts frames since this buffer was last drawn, and 0 says that its content is
        // unknown. With three buffers, buffer 0 is drawn at frame 0 and again at frame 3, so its
        // age is 3; a single buffer has age 1 from its second frame on. A buffer of known age
        // drawn in place must keep its pixels, so it alone is not scribbled over.
        const int age = drawnAt_[next] < 0 ? 0 : static_cast<int>(frame_ - drawnAt_[next]);
        if (throughTarget || age == 0)
            buffer.Scribble();
        buffer.Bind();
        if (throughTarget)
            renderer.Render(scene);
        else
            renderer.RenderInPlace(scene, age);
        // Records this frame's number before moving on. Frames drawn through the target are
        // recorded too, so the next in-place frame gets a true age.
        drawnAt_[next] = frame_++;
        return Framebuffer::Pixels(scene.GetScreen());
    }

private:
    // Held by value, so a temporary Way may be passed to the constructor.
    Way way_;
    std::vector<std::unique_ptr<Framebuffer>> buffers_;
    std::vector<long> drawnAt_; // -1: never
    long frame_ = 0;
};

// How much of the screen a change should cause to be drawn again: no pixels, some but not all, or
// the full screen in each frame.
enum class Redraw { Nothing, Part, All };

// One step of a test's story. Make runs once, then the scene is stepped and drawn Frames times,
// and the picture is compared after the last of those frames.
struct Change {
    const char* What;
    std::function<void()> Make;
    Redraw Expected;
    // More than one where the effect needs time to show or to end.
    int Frames = 1;
};

// Owns the window, the world and two renderers of the same scene. Keeping the reference in a
// renderer of its own means that a full redraw does not disturb what kept_ remembers, so the next
// partial frame is still a real test.
class RetainedFrames : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display (./test starts Xvfb)";
    }
    void TearDown() override {
        // The renderers go before the window, since their GL objects live in its context. scene_
        // points into world_ and is cleared before that is destroyed. On a skipped test all of
        // these are empty and the resets do nothing.
        kept_.reset();
        whole_.reset();
        scene_ = nullptr;
        world_.reset();
        window_.reset();
    }

    void OpenWindow(bool shown, int width, int height) {
        DesktopWindow::Settings settings;
        settings.Visible = shown;
        settings.Vsync = false;
        settings.Width = width;
        settings.Height = height;
        std::string error;
        window_ = DesktopWindow::Open(settings, error);
        ASSERT_TRUE(window_) << error;
    }

    // A new scene and renderers for it, nothing drawn yet.
    void Begin() {
        // Renderers of a former round are dropped before the world whose scene they drew is
        // replaced.
        kept_.reset();
        whole_.reset();
        world_ = std::make_unique<engine::World>();
        scene_ = &world_->GetScene();
        // The same size as the ReferenceSize of the screen canvas in kScene. It is set before
        // loading, and the resize change later moves away from it.
        scene_->GetScreen() = {200, 300};
        engine::ContentLoader::LoadSceneText(*scene_, kScene, "scene");
        kept_ = std::make_unique<engine::Renderer>(kContent);
        whole_ = std::make_unique<engine::Renderer>(kContent);
        // One step before the first draw, as in the tests' loops, where a step comes ahead of each
        // frame.
        scene_->Step(1.0f / 60.0f);
    }

    // The result of Find is dereferenced at once, so the path must name an object that exists.
    // Children are reached with a slash, as in "Screen/Money". After the change that destroys
    // "Tower", that name can no longer be used.
    engine::GameObject& Object(std::string_view path) { return *scene_->Find(path); }

    // Every kind of change, each with the part of the screen it should draw again.
    std::vector<Change> Changes() {
        // The order matters: particles must fly before they can die out, and the second text must
        // differ from the first. The functions capture the fixture, not a scene, so they act on
        // whatever scene_ is when they run. The sparks live 0.2 s, or 12 steps; 3 frames of flight
        // and 20 more make about 0.38 s, so the last compared picture comes after their end. The
        // banner gets 120 steps, two seconds of scene time, to show up.
        return {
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
            {"particles fly",
             [&] { Object("Sparks").GetComponent<engine::ParticleEffect>()->Play(); }, Redraw::Part,
             3},
            {"particles die out", [] {}, Redraw::Part, 20},
            {"a tip floats up",
             [&] {
                 Object("Tip").SetLocalPosition({-2.0f, 1.7f, 0.6f});
             },
             Redraw::Part},
            {"the money counts up",
             [&] { Object("Screen/Money").GetComponent<engine::TextWidget>()->Text = "1.1K"; },
             Redraw::Part},
            {"shapes far apart and the money change at once",
             [&] {
                 Object("House").GetComponent<engine::MeshRenderer>()->Color = {0.2f, 0.3f, 0.9f,
                                                                                1.0f};
                 Object("Glass").GetComponent<engine::MeshRenderer>()->Color = {0.9f, 0.9f, 0.2f,
                                                                                0.6f};
                 Object("Screen/Money").GetComponent<engine::TextWidget>()->Text = "2.5K";
             },
             Redraw::Part},
            {"the glass shrinks to a small ball, drawn coarse",
             [&] {
                 Object("Glass").SetLocalScale({0.5f, 0.5f, 0.5f});
             },
             Redraw::Part},
            {"an image is hidden",
             [&] { Object("Screen/Bar").GetComponent<engine::ImageWidget>()->SetEnabled(false); },
             Redraw::Part},
            {"a banner appears",
             [&] {
                 banner_ = scene_->GetAds().CreateBanner(engine::AdUnits::Banner(),
                                                         engine::AdsService::StandardBanner,
                                                         engine::BannerPosition::Top);
                 banner_->Load();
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
    }

    // The picture a renderer that keeps nothing draws of the scene now.
    std::vector<unsigned> WholeRedraw(const Framebuffer& framebuffer) {
        // Scribbling first means that a pixel the reference renderer left out would be magenta,
        // not a leftover that happens to match.
        framebuffer.Scribble();
        // Must come before Render: whole_ is an ordinary renderer too and would otherwise be free
        // to keep parts of its last picture.
        whole_->RedrawEverything();
        whole_->Render(*scene_);
        return Framebuffer::Pixels(scene_->GetScreen());
    }

    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr;          // in world_
    std::unique_ptr<engine::Renderer> kept_;  // keeps what did not change
    std::unique_ptr<engine::Renderer> whole_; // draws every frame whole
    std::shared_ptr<engine::Ad> banner_;
};

// Where the pictures first differ, or empty.
std::string FirstDifference(const std::vector<unsigned>& shown, const std::vector<unsigned>& whole,
                            int width) {
    // Checked first because the loop below indexes both arrays by the size of one.
    if (shown.size() != whole.size())
        return "sizes differ";
    // The post-increment runs only for pixels that differ, so first is set at the first mismatch
    // while wrong goes on counting them all.
    std::size_t wrong = 0, first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != whole[i] && wrong++ == 0)
            first = i;
    if (wrong == 0)
        return {};
    char values[64];
    // The words are printed as integers, so on a little-endian machine they read alpha, blue,
    // green, red: opaque magenta is ffff00ff.
    std::snprintf(values, sizeof values, " (%08x, not %08x)", shown[first], whole[first]);
    // The index is turned into column and row, with rows counted from the bottom: at width 200,
    // index 450 is reported as 50, 2.
    return std::to_string(wrong) + " pixels, first at " + std::to_string(first % width) + ", " +
           std::to_string(first / width) + values;
}

TEST_F(RetainedFrames, EveryFrameShowsWhatAWholeRedrawShows) {
    OpenWindow(false, 64, 64);
    // Four ways of getting a frame out, each run against the full list of changes with a new scene
    // and new renderers.
    const Way ways[] = {
        {"kept in the renderer's target"},
        {"in place, one back buffer that keeps its frame", 1, true},
        {"in place, three back buffers in turn", 3, true},
        {"in place, and every third frame through the target", 1, true, 3},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        Begin();
        BackBuffers buffers(way, 240, 320);
        const Framebuffer reference(240, 320);
        // Every back buffer drawn once, so each holds a frame.
        for (int frame = 0; frame < way.Buffers; ++frame)
            buffers.Draw(*kept_, *scene_);
        // Three buffers in turn draw the changes of three frames: counts hold for one buffer.
        const bool countsHold = way.Buffers == 1;
        // Only the last frame of a change is compared as a picture, while the redrawn pixels are
        // summed over all its frames.
        for (const Change& change : Changes()) {
            SCOPED_TRACE(change.What);
            change.Make();
            long redrawn = 0;
            std::vector<unsigned> kept;
            for (int frame = 0; frame < change.Frames; ++frame) {
                scene_->Step(1.0f / 60.0f);
                kept = buffers.Draw(*kept_, *scene_);
                redrawn += kept_->LastRedrawnPixels();
            }
            const engine::ScreenInfo& screen = scene_->GetScreen();
            EXPECT_EQ(FirstDifference(kept, WholeRedraw(reference), screen.Width), "");
            // Taken after the change, so a resize counts with the new size: 240 x 320 makes 76800
            // pixels for one frame. Three frames at 200 x 300 make 180000.
            const long everything = static_cast<long>(screen.Width) * screen.Height * change.Frames;
            // Pixel counts are left out when some frames go through the target; there the picture
            // alone decides. A partial change must cost something and yet less than full redraws,
            // even with three buffers. Exact counts need a single buffer, because one of three may
            // still be catching up on earlier changes when nothing new has happened.
            if (change.Expected == Redraw::Part && way.TargetEvery == 0) {
                EXPECT_GT(redrawn, 0);
                EXPECT_LT(redrawn, everything);
            } else if (countsHold && way.TargetEvery == 0) {
                EXPECT_EQ(redrawn, change.Expected == Redraw::All ? everything : 0);
            }
        }
    }
}

TEST_F(RetainedFrames, AFrameSendsTheGpuOnlyTheMeshCopiesThatChanged) {
    OpenWindow(false, 64, 64);
    Begin();
    const Framebuffer buffer(240, 320);
    buffer.Bind();
    // The first frame is drawn before the cases, so the first case measures a frame in which
    // nothing changed and not the initial upload.
    kept_->Render(*scene_);
    constexpr std::size_t kCopy = sizeof(engine::MeshInstance);
    // The cases run in order on one scene. Moving a mesh and putting it back before the frame
    // costs nothing, since just the state at drawing time counts. A new mesh makes all copies go
    // up again: Ground, House, Tower and Glass plus the new one are 5.
    const struct {
        const char* What;
        std::function<void()> Make;
        std::size_t Bytes;
    } cases[] = {
        {"nothing", [] {}, 0},
        {"a house moves",
         [&] {
             Object("House").SetLocalPosition({-1.5f, 0.6f, 0.3f});
         },
         kCopy},
        {"moved and put back",
         [&] {
             Object("Tower").SetLocalPosition({0.0f, 0.0f, 0.0f});
             Object("Tower").SetLocalPosition({2.0f, 0.8f, -1.0f});
         },
         0},
        {"a see-through shape changes colour",
         [&] { Object("Glass").GetComponent<engine::MeshRenderer>()->Color.g = 0.2f; }, kCopy},
        {"a house is set down: all are gathered again",
         [&] { scene_->CreateObject("New house").AddComponent<engine::MeshRenderer>(); },
         5 * kCopy},
        {"the camera moves: the copies stay",
         [&] {
             Object("Camera").SetLocalPosition({0.2f, 6.0f, 8.0f});
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Make();
        scene_->Step(1.0f / 60.0f);
        buffer.Bind();
        kept_->Render(*scene_);
        EXPECT_EQ(kept_->LastUploadedMeshBytes(), c.Bytes);
    }
}

// The host's way: straight into the back buffer when the window says what that holds, else
// through the renderer's target; then shown. Nothing shown by a frame may be left out of the
// window, whether the frame was copied out in boxes or swapped.
TEST_F(RetainedFrames, AShownWindowShowsWhatAWholeRedrawShows) {
    for (const bool byCopy : {true, false}) {
        SCOPED_TRACE(byCopy ? "shown by copies where the driver can" : "swapped");
        kept_.reset(); // with the context they were made in
        whole_.reset();
        window_.reset();
        DesktopWindow::Settings settings;
        settings.Vsync = false;
        settings.PresentByCopy = byCopy;
        settings.Width = 200;
        settings.Height = 300;
        std::string error;
        window_ = DesktopWindow::Open(settings, error);
        ASSERT_TRUE(window_) << error;
        GLFWwindow* const handle = window_->Handle();
        // In the display's far corner, where no other test's window covers it.
        if (const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor()))
            glfwSetWindowPos(handle, mode->width - 260, mode->height - 340);
        // Window size changes arrive as events some time after they are asked for. This polls for
        // up to half a second until the size fits, then for 50 ms more. If the size fits from the
        // start, as when hiding and showing, just the 50 ms remain.
        const auto settle = [&](glm::ivec2 size) {
            for (int i = 0; i < 50 && window_->FramebufferSize() != size; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                window_->PollEvents();
            }
            // The window's exposure comes after it is mapped or resized.
            for (int i = 0; i < 5; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                window_->PollEvents();
            }
        };
        settle({200, 300});
        ASSERT_EQ(window_->FramebufferSize(), glm::ivec2(200, 300));
        Begin();
        const Framebuffer reference(240, 320);
        bool inPlace = false;
        // One frame as a host draws it: events first, then the window's own framebuffer is bound
        // and asked for its age. Without an age the frame goes through the renderer's target.
        // Present is handed what this frame changed, so it must follow the drawing.
        const auto frame = [&] {
            window_->PollEvents();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            const std::optional<int> age = window_->ReadyBackBuffer();
            inPlace = age.has_value();
            if (age)
                kept_->RenderInPlace(*scene_, *age);
            else
                kept_->Render(*scene_);
            window_->Present(kept_->LastChanges());
        };
        // A first frame before any change, so the "nothing" case is tested on a window that
        // already shows the scene.
        frame();
        std::vector<Change> changes = Changes();
        // Hiding a window may lose what it showed, so the frame after it must fill the window even
        // though the scene stayed the same. Expected is not looked at in this test.
        changes.push_back({"the window is hidden and shown again",
                           [&] {
                               glfwHideWindow(handle);
                               settle(window_->FramebufferSize());
                               glfwShowWindow(handle);
                               settle(window_->FramebufferSize());
                           },
                           Redraw::Nothing});
        for (const Change& change : changes) {
            SCOPED_TRACE(change.What);
            change.Make();
            // Read after Make, which may have resized the screen. The window is then brought to
            // that size before the next frame is drawn.
            const glm::ivec2 size(scene_->GetScreen().Width, scene_->GetScreen().Height);
            if (window_->FramebufferSize() != size) {
                glfwSetWindowSize(handle, size.x, size.y);
                settle(size);
                ASSERT_EQ(window_->FramebufferSize(), size);
            }
            for (int i = 0; i < change.Frames; ++i) {
                scene_->Step(1.0f / 60.0f);
                frame();
            }
            // What the window shows is read before the reference is drawn, because the reference
            // may be drawn into the same window's back buffer.
            const std::vector<unsigned> shown = WindowPixels(handle, size.x, size.y);
            // Drawn whole the same way: the window's format rounds blends a little otherwise
            // than the renderer's own target. The back buffer, if right, stays as it was.
            std::vector<unsigned> whole;
            if (inPlace) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                whole_->RedrawEverything();
                // Age 0 declares the back buffer's content unknown, so nothing in it is relied
                // upon.
                whole_->RenderInPlace(*scene_, 0);
                whole = Framebuffer::Pixels(scene_->GetScreen());
            } else {
                whole = WholeRedraw(reference);
            }
            for (unsigned& pixel : whole)
                pixel |= 0xFF000000u; // the window has no alpha
            EXPECT_EQ(FirstDifference(shown, whole, size.x), "");
        }
    }
}

// Screenshots are read with their alpha: see-through shapes blended over the background must
// not leave holes in it.
TEST_F(RetainedFrames, SeeThroughShapesLeaveThePictureOpaque) {
    OpenWindow(false, 64, 64);
    for (const Way& way : {Way{"through the renderer's target"}, Way{"in place", 1, true}}) {
        SCOPED_TRACE(way.Name);
        Begin();
        BackBuffers buffers(way, 240, 320);
        std::size_t holes = 0;
        // Alpha is the last of the four bytes, which is the top one of a little-endian word. The
        // sum counts the pixels that are not fully opaque.
        for (const unsigned pixel : buffers.Draw(*kept_, *scene_))
            holes += (pixel >> 24) != 0xFFu;
        EXPECT_EQ(holes, 0u);
    }
}

} // namespace
