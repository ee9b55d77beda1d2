/*
 * Runs the desktop app and its window code for real. Most tests write or choose a scene, start the
 * app as a separate process, wait for it to save a picture, and compare single pixels with colours
 * worked out by hand or from the same scene loaded here. Others check exit codes and printed
 * messages. The last ones open a hidden window in this process and run the host's loop with a
 * probe component that acts in mid-run. Tests that need a display are skipped without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/common/AppKinds.h"
#include "app/common/QuitSignals.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/WindowHost.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/content/ContentLoader.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/world/World.h"
#include "render/Image.h"

#include "helpers/AppProcess.h"
#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Only asks whether the variable exists, not whether a display answers there.
bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

// Window tests need a display; ./test starts a virtual one when there is none.
class OnDisplay : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay())
            GTEST_SKIP() << "no display (./test starts Xvfb)";
    }
};

const fs::path kContent = fs::path(TIDETOWN_SOURCE_DIR) / "content";

// A file that cannot be opened gives an empty string, so failure messages can print a log without
// checking for it first.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real app to a screenshot (saves in `dir`, its output in dir/log.txt); the picture, or
// none when the run or the file failed, each failure reported.
std::optional<engine::Image> Screenshot(std::vector<std::string> args, const fs::path& dir,
                                        const fs::path& shot) {
    // Added here so that every run saves into the test's own folder and not into the user's.
    args.insert(args.end(), {"--save", dir.string(), "--screenshot", shot.string()});
    const pid_t pid = StartApp(std::move(args), dir / "log.txt");
    EXPECT_GT(pid, 0);
    // The picture is read only after the process has ended, when the file is complete. The log is
    // printed on failure, since the app's output goes there and not to the test's.
    EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir / "log.txt");
    std::string error;
    auto image = engine::Image::ReadPng(shot, error);
    EXPECT_TRUE(image) << error;
    return image;
}

// What the renderer should show for a surface: colour times ambient plus diffuse light.
glm::vec3 Lit(const glm::vec4& color, glm::vec3 normal, const engine::Light& light) {
    // Direction is the way the light travels, so it is negated to point at the light. A surface
    // turned away gives a negative product, which is cut to 0 to leave only the ambient part. The
    // normal must have length 1 and be in world space.
    const float diffuse = std::max(glm::dot(normal, -light.Direction()), 0.0f);
    // Clamped before scaling to 0..255, as a picture cannot hold more than full brightness.
    return glm::clamp(glm::vec3(color) * (glm::vec3(light.Ambient) +
                                          glm::vec3(light.Color) * light.Intensity * diffuse),
                      0.0f, 1.0f) *
           255.0f;
}

// Counts quit notifications and does something to the host on a chosen frame.
class HostProbe : public engine::Component {
public:
    int Quits = 0;
    int Updates = 0;
    // Counted from 1: the value 3 acts during the third update.
    int ActOnFrame = 3;
    std::function<void()> Act;

protected:
    void Update(float) override {
        // Counts first and compares for equality, so the action runs once at most, however long
        // the host goes on.
        if (++Updates == ActOnFrame && Act)
            Act();
    }
    void OnApplicationQuit() override { ++Quits; }
    void OnApplicationFocus(bool hasFocus) override { Focus.push_back(hasFocus); }

public:
    // The focus changes in the order they arrived, true for gained.
    std::vector<bool> Focus;
};

} // namespace

// The app draws the scene in its own process while the test loads the same scene here and works
// out which pixel each chosen point lands on and what colour it should have.
TEST_F(OnDisplay, AppScreenshotShowsTheSampleSceneLitWhereItProjects) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    const auto image = Screenshot({"--content", kContent.string(), "--scene", "sample.json",
                                   "--frames", "3", "--size", "360x640"},
                                  dir, dir / "shot.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width, 360);
    ASSERT_EQ(image->Height, 640);

    RegisterAppKinds(); // the sample's content folder holds the game's templates too
    engine::World world;
    engine::Scene& scene = world.GetScene();
    engine::ContentLoader(kContent).Load(scene, "sample.json");
    // Must equal the --size given to the app, since the projection depends on the screen's shape.
    scene.GetScreen() = {360, 640};
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    const engine::Light* light = engine::Light::FindMain(scene);
    ASSERT_TRUE(camera && light);

    // LocalPoint goes through the object's transform but Normal is used as it stands, so it has to
    // be the direction the face has in the world.
    struct Probe {
        const char* Path;
        glm::vec3 LocalPoint; // on the mesh's surface, in its unit cube
        glm::vec3 Normal;
    };
    // The cube is probed on its front and on its top, which the light meets at different angles.
    // The points are kept off the edges, where neighbouring colours could mix.
    const Probe probes[] = {
        {"Map/Cube", {0.3f, -0.3f, 0.5f}, {0.0f, 0.0f, 1.0f}},
        {"Map/Cube", {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Map/Island1/Block8/Ground", {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"Map/Sea", {0.05f, 0.0f, 0.05f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.Path);
        const engine::GameObject* object = scene.Find(probe.Path);
        ASSERT_TRUE(object);
        const auto* mesh = object->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(mesh);
        const glm::vec3 screen =
            camera->WorldToScreenPoint(object->TransformPoint(probe.LocalPoint));
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        // Stops before a pixel outside the picture is read, should the scene or the camera have
        // been moved.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < 360 && y < 640) << x << ", " << y;
        const glm::vec3 expected = Lit(mesh->Color, probe.Normal, *light);
        const glm::u8vec4 pixel = image->At(x, y);
        // Three steps out of 255 leave room for rounding in the shader and in the picture.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], expected[channel], 3.0f)
                << "channel " << channel << " at " << x << ", " << y;
    }
}

// The scene is laid out here first to learn where the button is, then the app is run twice,
// without and with a press there, and the two pictures are compared.
TEST_F(OnDisplay, AppDrawsTextsAndTheLabelChangesAfterAReplayedPress) {
    RegisterAppKinds(); // the sample's content folder holds the game's templates too
    engine::World world;
    engine::Scene& scene = world.GetScene();
    engine::ContentLoader(kContent).Load(scene, "sample.json");
    // The runs below pass no --size, so this has to match the app's default window, whose width is
    // checked once the pictures are in.
    scene.GetScreen() = {540, 960};
    // The corners are read after a step, once the interface has been laid out for this screen.
    scene.Step(1.0f / 60.0f);
    const auto* camera = scene.Find("Canvas/UICamera")->GetComponent<engine::Camera>();
    const auto corners = scene.Find("Canvas/Root/Button/Label")
                             ->GetComponent<engine::InterfaceRect>()
                             ->WorldCorners();
    const glm::vec2 low(camera->WorldToScreenPoint(corners[0]));
    const glm::vec2 high(camera->WorldToScreenPoint(corners[2]));
    const glm::vec2 middle = (low + high) * 0.5f;

    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    // The stream is a temporary, closed at the end of the statement, so the script is complete on
    // disk before the app starts.
    std::ofstream(dir / "press.replay")
        << "down " << middle.x << " " << middle.y << "\nwait 0.1\nup\n";
    const auto shoot = [&](const char* name, bool press) {
        std::vector<std::string> args = {"--content",   kContent.string(), "--scene",
                                         "sample.json", "--frames",        "2"};
        if (press)
            args.insert(args.end(), {"--replay", (dir / "press.replay").string()});
        // A failed run gives an empty image whose width differs from 540, so the checks below stop
        // the test before any pixel is read.
        return Screenshot(args, dir, dir / name).value_or(engine::Image{});
    };
    const engine::Image before = shoot("before.png", false);
    const engine::Image after = shoot("after.png", true);
    ASSERT_EQ(before.Width, 540);
    ASSERT_EQ(after.Width, 540);

    // White text on the blue button: bright pixels inside the label's rectangle only.
    int textPixels = 0;
    // Both counts cover the label's rectangle only, so a change elsewhere on the screen cannot
    // pass for a new text.
    int changed = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const glm::u8vec4 pixel = before.At(x, y);
            // Bright in all three channels means white; the blue of the button fails on red.
            textPixels += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
            changed += before.At(x, y) != after.At(x, y);
        }
    EXPECT_GT(textPixels, 100);
    EXPECT_GT(changed, 100) << "the label reads the same after the press";
    // Inside the button, clear of its label: the button's own colour; the button that cannot
    // be pressed is greyer.
    const glm::u8vec4 pressable =
        before.At(static_cast<int>(low.x) + 4, static_cast<int>(low.y) + 4);
    // The sampled pixel lies 4 in from the label rectangle's lower left corner, where no letter
    // reaches.
    const auto* image = scene.Find("Canvas/Root/Button")->GetComponent<engine::ImageWidget>();
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pressable[channel], image->Colour[channel] * 255.0f, 2.0f);
    const auto lockedCorners =
        scene.Find("Canvas/Root/Locked")->GetComponent<engine::InterfaceRect>()->WorldCorners();
    const glm::vec2 lockedLow(camera->WorldToScreenPoint(lockedCorners[0]));
    const glm::u8vec4 locked =
        before.At(static_cast<int>(lockedLow.x) + 4, static_cast<int>(lockedLow.y) + 4);
    // The gap between the strongest and the weakest channel: 0 for any grey and large for a strong
    // colour. For example 40, 90, 200 gives 160.
    const auto spread = [](glm::u8vec4 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    // Compares colourfulness and not brightness, so a locked button that is merely darker but just
    // as blue may not pass.
    EXPECT_LT(spread(locked), spread(pressable) / 2);
}

// A picture with nine differently coloured pixels fills the screen, so a flip, a wrong row or a
// shifted edge shows as a wrong colour at a known place. A black bar filled to one half lies over
// its top.
TEST_F(OnDisplay, ScreenCanvasDrawsPicturesAndFillAmountsInPixels) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    fs::create_directories(dir / "content" / "pictures");
    // Three by three, rows from the bottom: red, green, blue; yellow, magenta, cyan; white,
    // grey, orange. Neither side a power of two, as the padded texture is.
    engine::Image picture{3, 3, {255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255,
                                 255, 255, 0,   255, 255, 0,   255, 255, 0,   255, 255, 255,
                                 255, 255, 255, 255, 128, 128, 128, 255, 255, 128, 0,   255}};
    std::string error;
    // The pictures folder has to exist by now, as it is created above.
    ASSERT_TRUE(picture.WritePng(dir / "content" / "pictures" / "quads.png", error)) << error;
    // The reference size equals the window's 200 by 400, so one interface unit is one pixel. The
    // bar's anchors from 0.9 to 1 cover rows 360 to 400. The app is given no --scene and picks
    // scene.json by itself.
    std::ofstream(dir / "content" / "scene.json") << R"({"objects": [
        {"name": "Camera", "components": [{"kind": "Camera", "Background": "#000000"}]},
        {"name": "Screen", "components": [
            {"kind": "InterfaceCanvas", "ReferenceSize": [200, 400]}],
         "children": [
            {"name": "Full", "components": [
                {"kind": "InterfaceRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
                {"kind": "ImageWidget", "Picture": "pictures/quads.png"}]},
            {"name": "Half", "components": [
                {"kind": "InterfaceRect", "AnchorMin": [0, 0.9], "AnchorMax": [1, 1], "Size": [0, 0]},
                {"kind": "ImageWidget", "Colour": "#000000", "FillAmount": 0.5}]}]}]})";
    const auto image =
        Screenshot({"--content", (dir / "content").string(), "--frames", "2", "--size", "200x400"},
                   dir, dir / "shot.png");
    ASSERT_TRUE(image);
    // Each colour covers about 67 by 133 pixels, and the first nine points are the middles of
    // these fields. At row 380 the bar is black at 50 but leaves the orange visible at 166, as
    // half of 200 is 100. The point at 196 checks that the picture reaches the right edge with no
    // padding showing.
    const std::pair<glm::ivec2, glm::u8vec4> expected[] = {
        {{33, 66}, {255, 0, 0, 255}},      {{100, 66}, {0, 255, 0, 255}},
        {{166, 66}, {0, 0, 255, 255}},     {{33, 200}, {255, 255, 0, 255}},
        {{100, 200}, {255, 0, 255, 255}},  {{166, 200}, {0, 255, 255, 255}},
        {{33, 333}, {255, 255, 255, 255}}, {{100, 333}, {128, 128, 128, 255}},
        {{166, 333}, {255, 128, 0, 255}},  {{50, 380}, {0, 0, 0, 255}},
        {{166, 380}, {255, 128, 0, 255}},  {{196, 200}, {0, 255, 255, 255}},
    };
    for (const auto& [at, colour] : expected)
        for (int channel = 0; channel < 4; ++channel) // filtering blends in a little
            EXPECT_NEAR(image->At(at.x, at.y)[channel], colour[channel], 4)
                << at.x << ", " << at.y << " channel " << channel;
}

// Seen from straight above under a light from straight above: a box's top is lit, its inside
// (what a wrongly culled box shows) only by the ambient light.
TEST_F(OnDisplay, WorldShowsTheOutsideOfMirroredShapesAndBothSidesOfPlanes) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    // The camera looks straight down on 6 units across 200 pixels, about 33 a unit, so shapes at
    // -1.5, 0 and 1.5 land at columns 50, 100 and 150. The scale of -1 reverses the winding of the
    // triangles, which would make the renderer drop the outside if it did not allow for it.
    folder.Write("content/scene.json", R"({"objects": [
        {"name": "Camera", "position": [0, 10, 0], "rotation": [-90, 0, 0], "components": [
            {"kind": "Camera", "Orthographic": true, "OrthographicSize": 3, "Background": "#000000"}]},
        {"name": "Sun", "rotation": [-90, 0, 0], "components": [
            {"kind": "Light", "Color": "#FFFFFF", "Intensity": 0.5, "Ambient": "#404040"}]},
        {"name": "Box", "position": [-1.5, 0, 0], "components": [
            {"kind": "MeshRenderer", "Shape": "Box", "Color": "#FF0000"}]},
        {"name": "Mirrored", "scale": [-1, 1, 1], "components": [
            {"kind": "MeshRenderer", "Shape": "Cylinder", "Color": "#00FF00"}]},
        {"name": "Upside down", "position": [1.5, 0, 0], "rotation": [180, 0, 0], "components": [
            {"kind": "MeshRenderer", "Shape": "Plane", "Color": "#0000FF"}]}]})");
    const auto image =
        Screenshot({"--content", (dir / "content").string(), "--frames", "2", "--size", "200x200"},
                   dir, dir / "shot.png");
    ASSERT_TRUE(image);
    // Ambient 0x40 is 64, and a light of intensity 0.5 that falls straight on adds 127.5, together
    // about 191.
    const float lit = (64.0f / 255.0f + 0.5f) * 255.0f;
    // The inside of a box would show 64 here and not 191, so a culling mistake is far outside the
    // tolerance.
    const std::pair<glm::ivec2, glm::vec3> expected[] = {
        {{50, 100}, {lit, 0, 0}},  // the box's top
        {{100, 100}, {0, lit, 0}}, // the mirrored cylinder's top
        {{150, 100}, {0, 0, 64}},  // the plane's underside, facing away from the light
    };
    for (const auto& [at, colour] : expected)
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(image->At(at.x, at.y)[channel], colour[channel], 3.0f)
                << at.x << ", " << at.y << " channel " << channel;
}

// A canvas placed in the world is hidden by the meshes in front of it and hides those behind
// it, with the game's second camera for the screen interface drawn after the world.
TEST_F(OnDisplay, WorldCanvasesAreDepthTestedAgainstTheWorldsMeshes) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    // A sign of 400 by 100 at scale 0.01 is 4 by 1 units, wider than the wall of 1 unit, so part
    // of it sticks out on both sides. One sign is a unit nearer the camera than the wall, the
    // other a unit behind. The mask 32 is bit 5 alone, so the second camera draws layer 5 only.
    // White ambient and no direct light leave the wall's colour as given.
    folder.Write("content/scene.json", R"({"objects": [
        {"name": "Camera", "position": [0, 0, 10], "components": [
            {"kind": "Camera", "IsMain": true, "Orthographic": true, "OrthographicSize": 3,
             "Background": "#000000"}]},
        {"name": "UICamera", "layer": 5, "position": [0, 0, 10], "components": [
            {"kind": "Camera", "Orthographic": true, "OrthographicSize": 5, "Depth": 1,
             "CullingMask": 32}]},
        {"name": "Sun", "components": [
            {"kind": "Light", "Color": "#FFFFFF", "Intensity": 0, "Ambient": "#FFFFFF"}]},
        {"name": "Wall", "scale": [1, 6, 0.2], "components": [
            {"kind": "MeshRenderer", "Shape": "Box", "Color": "#0000FF"}]},
        {"name": "InFront", "position": [0, 1.5, 1], "scale": [0.01, 0.01, 0.01], "components": [
            {"kind": "InterfaceRect", "Size": [400, 100]},
            {"kind": "InterfaceCanvas", "Placement": "World"},
            {"kind": "ImageWidget", "Colour": "#FF0000"}]},
        {"name": "Behind", "position": [0, -1.5, -1], "scale": [0.01, 0.01, 0.01], "components": [
            {"kind": "InterfaceRect", "Size": [400, 100]},
            {"kind": "InterfaceCanvas", "Placement": "World"},
            {"kind": "ImageWidget", "Colour": "#00FF00"}]}]})");
    const auto image =
        Screenshot({"--content", (dir / "content").string(), "--frames", "2", "--size", "200x200"},
                   dir, dir / "shot.png");
    ASSERT_TRUE(image);
    // 33 pixels a unit around the centre; the wall is the middle unit, top to bottom.
    const std::pair<glm::ivec2, glm::u8vec4> expected[] = {
        {{100, 150}, {255, 0, 0, 255}}, // the front sign over the wall
        {{150, 150}, {255, 0, 0, 255}}, // ... and beside it
        {{100, 50}, {0, 0, 255, 255}},  // the wall over the sign behind it
        {{150, 50}, {0, 255, 0, 255}},  // the sign behind, where no wall covers it
        {{100, 100}, {0, 0, 255, 255}}, // the wall between them
    };
    for (const auto& [at, colour] : expected)
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(image->At(at.x, at.y)[channel], colour[channel], 3)
                << at.x << ", " << at.y << " channel " << channel;
}

// Two runs share the same opening: the first ends with the interstitial still up, the second goes
// on to press its close control. Comparing them shows what the press alone changed.
TEST_F(OnDisplay, AdsDrawOverEverythingAndAReplayedPressOnCloseShutsTheInterstitial) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    // The sample's keys: B a banner, I an interstitial; both load in a second.
    const std::string showBoth = "key b\nkey i\nwait 1.2\n";
    const float close = engine::LocalAdsService::CloseSizePoints;
    const float margin = engine::LocalAdsService::CloseMarginPoints;
    // The control sits in the upper right corner and y grows upwards, so margin and half the size
    // are taken off both the width and the height.
    const glm::vec2 closeCentre(540 - margin - close / 2, 960 - margin - close / 2);
    const auto shoot = [&](const std::string& name, const std::string& replay) {
        std::ofstream(dir / (name + ".replay")) << replay;
        return Screenshot({"--content", kContent.string(), "--scene", "sample.json", "--replay",
                           (dir / (name + ".replay")).string()},
                          dir, dir / (name + ".png"))
            .value_or(engine::Image{});
    };
    // Allows 3 steps a channel. The pixel's bytes become floats before the subtraction, so a
    // darker pixel cannot wrap round.
    const auto near = [](glm::u8vec4 pixel, glm::vec3 colour) {
        return std::abs(pixel.r - colour.r) <= 3 && std::abs(pixel.g - colour.g) <= 3 &&
               std::abs(pixel.b - colour.b) <= 3;
    };
    const glm::vec3 cover(28, 33, 48);        // the interstitial's backdrop, also its cross
    const glm::vec3 closeFill(242, 242, 242); // the close control's disc
    const glm::vec3 bannerFill(250, 250, 245);
    // Gives 422, 935: 8 pixels inside the right end of a centred banner 320 wide, and 25 below the
    // top.
    const glm::ivec2 bannerPoint(540 / 2 + 320 / 2 - 8, 960 - 25); // clear of its texts
    const glm::ivec2 lowMiddle(270, 200);

    const engine::Image shown = shoot("shown", showBoth);
    ASSERT_EQ(shown.Width, 540);
    EXPECT_TRUE(near(shown.At(lowMiddle.x, lowMiddle.y), cover)) << "the screen is covered";
    EXPECT_TRUE(near(shown.At(bannerPoint.x, bannerPoint.y), cover)) << "and so is the banner";
    EXPECT_TRUE(near(shown.At(closeCentre.x, closeCentre.y), cover)) << "the cross";
    // Three tenths of the size above the centre is past the strokes of the cross but inside the
    // disc, whose edge is at five tenths.
    EXPECT_TRUE(near(shown.At(closeCentre.x, closeCentre.y + close * 0.3f), closeFill))
        << "the disc around it";

    // The short wait after the release gives the app some frames to take the interstitial away
    // before the picture.
    const engine::Image closed =
        shoot("closed", showBoth + "down " + std::to_string(closeCentre.x) + " " +
                            std::to_string(closeCentre.y) + "\nup\nwait 0.1\n");
    ASSERT_EQ(closed.Width, 540);
    EXPECT_FALSE(near(closed.At(lowMiddle.x, lowMiddle.y), cover)) << "the scene is back";
    EXPECT_TRUE(near(closed.At(bannerPoint.x, bannerPoint.y), bannerFill))
        << "the banner stays at the top";
    // Row 905 lies under the banner, so this fails if the banner has grown or slid down.
    EXPECT_FALSE(near(closed.At(bannerPoint.x, bannerPoint.y - 30), bannerFill)) << "and no lower";
}

TEST_F(OnDisplay, AppEndsWithExitZeroOnAQuitSignal) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    const pid_t pid =
        StartApp({"--content", kContent.string(), "--save", dir.string(), "--vsync", "off"},
                 dir / "log.txt");
    ASSERT_GT(pid, 0);
    // The app needs time to install its signal handler. A signal that came sooner would kill the
    // process, and the exit code would not be 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir / "log.txt");
}

// Not tied to a display as a whole: the headless pass runs everywhere and only the windowed one is
// left out without a display.
TEST(AppReplay, BadReplayStopsWithItsLineNumber) {
    const TempFolder folder("window");
    const fs::path& dir = folder.Root;
    // Two good lines come first, so the reported 3 proves that lines are counted and that the
    // whole script is checked before anything is played.
    std::ofstream(dir / "bad.replay") << "down 10 10\nup\nwait soon\n";
    for (const char* mode : {"--headless", "--vsync"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "--vsync" && !HaveDisplay())
            continue;
        std::vector<std::string> args = {"--content", kContent.string(),
                                         "--save",    dir.string(),
                                         "--replay",  (dir / "bad.replay").string(),
                                         mode};
        // The option takes a value, which has to follow it directly.
        if (std::string(mode) == "--vsync")
            args.push_back("off");
        const pid_t pid = StartApp(args, dir / "log.txt");
        EXPECT_EQ(WaitFor(pid), 2);
        // Compared whole, so the app may print nothing else. Both passes write to the same log,
        // which therefore has to start empty each time.
        EXPECT_EQ(ReadFile(dir / "log.txt"),
                  (dir / "bad.replay").generic_string() +
                      ":3: expected \"wait SECONDS\" with a number of seconds, 0 or more, got "
                      "\"wait soon\"\n");
    }
}

TEST(AppArguments, BadArgumentsExitTwoWithAUsageLine) {
    const TempFolder folder("window");
    const fs::path log = folder.Root / "log.txt";
    // In turn: an empty size, a negative count, a missing value, an unknown option, and a picture
    // asked of a run that draws nothing. The first list spells out its type because the compiler
    // cannot deduce one from bare braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--size", "0x0"},
          {"--frames", "-1"},
          {"--frames"},
          {"--fast"},
          {"--headless", "--screenshot", (folder.Root / "a.png").string()}}) {
        SCOPED_TRACE(args.front());
        EXPECT_EQ(WaitFor(StartApp(args, log)), 2);
        const std::string text = ReadFile(log);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(text.rfind("tidetown: ", 0), 0u) << text;
        // The leading newline demands that the usage stands on a line of its own after the
        // message.
        EXPECT_NE(text.find("\nusage: tidetown"), std::string::npos) << text;
    }
}

TEST_F(OnDisplay, ClosingTheWindowOrAQuitSignalDeliversQuitOnce) {
    // 0: the window closes; 1: a signal; 2: a second signal before the loop sees the first.
    for (const int signals : {0, 1, 2}) {
        SCOPED_TRACE(signals);
        const bool bySignal = signals > 0;
        std::string error;
        DesktopWindow::Settings windowSettings;
        // Hidden and without vsync, so the loop neither flashes a window nor waits for the screen.
        windowSettings.Visible = false;
        windowSettings.Vsync = false;
        const auto window = DesktopWindow::Open(windowSettings, error);
        ASSERT_TRUE(window) << error;
        engine::World world;
        engine::Scene& scene = world.GetScene();
        auto& probe = scene.CreateObject("Probe").AddComponent<HostProbe>();
        // Runs inside the third update, while the host's loop is in the middle of a frame. It
        // borrows the locals of this pass, all of which outlive the run.
        probe.Act = [&] {
            if (!bySignal)
                window->RequestClose();
            // raise returns only after the handler has run, so with two signals both have been
            // noted before the loop can look.
            for (int i = 0; i < signals; ++i)
                std::raise(i == 0 ? SIGTERM : SIGINT);
        };
        WindowHost::Settings settings;
        settings.Vsync = false;
        settings.FixedFrameSeconds = 1.0f / 60.0f;
        // Only a ceiling: if the quit were missed the run would still end, and the counts below
        // would show 100.
        settings.Frames = 100;
        WindowHost host(world, *window, settings);
        EXPECT_TRUE(host.Run(error)) << error;
        // The frame in which the quit was asked for is finished, and no further one begins.
        EXPECT_EQ(probe.Updates, 3);
        EXPECT_EQ(probe.Quits, 1);
        EXPECT_EQ(host.FramesRun(), 3);
        // The noted signal outlives the host, and left in place it would end the next pass before
        // its third frame.
        QuitSignals::Clear();
    }
    // Gives the signals back their default action, so that the test program itself can be
    // interrupted again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// Focus changes come from the window manager, which Xvfb lacks; so the test calls the focus
// callback the window installed with GLFW, as GLFW would, in the middle of the host's loop.
TEST_F(OnDisplay, WindowFocusChangesReachTheSceneAndTheHostUsesDesktopHaptics) {
    std::string error;
    DesktopWindow::Settings windowSettings;
    windowSettings.Visible = false;
    windowSettings.Vsync = false;
    const auto window = DesktopWindow::Open(windowSettings, error);
    ASSERT_TRUE(window) << error;
    GLFWwindow* handle = window->Handle();
    // GLFW hands out the current callback only when another is set, so it is swapped for null and
    // put straight back.
    const GLFWwindowfocusfun installed = glfwSetWindowFocusCallback(handle, nullptr);
    glfwSetWindowFocusCallback(handle, installed);
    ASSERT_TRUE(installed);

    engine::World world;
    engine::Scene& scene = world.GetScene();
    auto& probe = scene.CreateObject("Probe").AddComponent<HostProbe>();
    probe.ActOnFrame = 2;
    // Loses and regains focus within one update, to show that both changes arrive, in order, and
    // are not merged into the final state.
    probe.Act = [&] {
        installed(handle, GLFW_FALSE);
        installed(handle, GLFW_TRUE);
    };
    WindowHost::Settings settings;
    settings.Vsync = false;
    settings.FixedFrameSeconds = 1.0f / 60.0f;
    settings.Frames = 3;
    WindowHost host(world, *window, settings);
    // Checked before Run, so the host must have put its haptics into the scene while being
    // constructed.
    EXPECT_NE(dynamic_cast<engine::DesktopHaptics*>(&scene.GetHaptics()), nullptr);
    EXPECT_TRUE(host.Run(error)) << error;
    EXPECT_EQ(probe.Focus, (std::vector<bool>{false, true}));
    // The host still exists here but its run is over, and by then the window must have let go of
    // the scene.
    installed(handle, GLFW_FALSE);
    EXPECT_EQ(probe.Focus.size(), 2u) << "a window no longer attached reaches no scene";
}

// A pause of 30 s, as after a suspended machine, is cut to the maximum so that the game does not
// leap ahead. A clock that went backwards gives 0, never a negative step, and an ordinary frame
// passes unchanged.
TEST(WindowHost, LongStallsCountAsOneShortFrame) {
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(30.0), WindowHost::MaxFrameSeconds);
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(-0.5), 0.0f);
}
