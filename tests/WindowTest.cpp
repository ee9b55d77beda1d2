/*
 * Tests the desktop app from outside and its window loop from inside. The app tests start the real
 * program with its output sent to a log file, wait for it to end, and check its exit status, its
 * log or its screenshot. The host tests run WindowHost in this process on a hidden window, with a
 * probe component that ends the run from within a frame. Tests that need a display are skipped
 * without one.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "app/DesktopWindow.h"
#include "app/QuitSignals.h"
#include "app/WindowHost.h"
#include "platform/Camera.h"
#include "platform/ContentLoader.h"
#include "platform/EngineKinds.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "render/Image.h"

namespace fs = std::filesystem;

// POSIX leaves this declaration to the program. Passing it on gives the app this process's
// environment, DISPLAY included.
extern char** environ;

namespace {

bool HaveDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

// Window tests need a display; ./test starts a virtual one when there is none.
class OnDisplay : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!HaveDisplay())
            GTEST_SKIP() << "no display (./test starts Xvfb)";
    }
};

const fs::path kContent = fs::path(TIDETOWN_SOURCE_DIR) / "content";

fs::path TempDir() {
    // The folder is named after the running test and emptied first, so leftovers of an aborted run
    // do no harm. A second call in the same test would wipe what the first one holds.
    const fs::path dir =
        fs::temp_directory_path() /
        ("tidetown-window-" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Starts the real app; returns its process id.
pid_t StartApp(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), TIDETOWN_APP);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to the log first and errors are then duplicated from it. The order matters: the
    // other way round, errors would follow the old output. Sharing one descriptor also keeps the
    // two streams from overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and it does not search PATH,
    // so argv[0] has to be a usable path.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// The exit status, or -1 when it did not exit normally.
int WaitFor(pid_t pid) {
    int status = 0;
    // Blocks without a time limit until the child ends, so an app that hangs also hangs the test.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, which suits its use in failure
    // messages.
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the renderer should show for a surface: colour times ambient plus diffuse light.
glm::vec3 Lit(const glm::vec4& color, glm::vec3 normal, const engine::Light& light) {
    // Direction points the way the light travels, hence the minus sign. A face turned away gets 0,
    // not negative light. Example: colour 0.5 with ambient 0.4, white light of intensity 1 and
    // diffuse 0.6 gives 0.5 * 1.0 * 255 = 127.5.
    const float diffuse = std::max(glm::dot(normal, -light.Direction()), 0.0f);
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
    int ActOnFrame = 3;
    std::function<void()> Act;

protected:
    void Update(float) override {
        // The count equals ActOnFrame on one frame only, so Act runs once however long the host
        // goes on, and a second quit could not come from the probe.
        if (++Updates == ActOnFrame && Act)
            Act();
    }
    void OnApplicationQuit() override { ++Quits; }
};

} // namespace

TEST_F(OnDisplay, AppScreenshotShowsTheSampleSceneLitWhereItProjects) {
    const fs::path dir = TempDir();
    const fs::path shot = dir / "shot.png";
    const pid_t pid =
        StartApp({"--content", kContent.string(), "--save", dir.string(), "--screenshot",
                  shot.string(), "--frames", "3", "--size", "360x640"},
                 dir / "log.txt");
    // StartApp gives -1 on failure, and waitpid(-1) would wait for any child, so the test has to
    // stop here.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(WaitFor(pid), 0) << ReadFile(dir / "log.txt");
    std::string error;
    const auto image = engine::Image::ReadPng(shot, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width, 360);
    ASSERT_EQ(image->Height, 640);

    engine::RegisterEngineKinds();
    engine::Scene scene;
    engine::ContentLoader(kContent).Load(scene);
    // The same content is loaded here without a window to work out where things should appear. The
    // size has to equal the app's --size, or the projected points would miss their pixels.
    scene.GetScreen() = {360, 640};
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    const engine::Light* light = engine::Light::FindMain(scene);
    ASSERT_TRUE(camera && light);

    struct Probe {
        const char* Path;
        glm::vec3 LocalPoint; // on the mesh's surface, in its unit cube
        glm::vec3 Normal;
    };
    const Probe probes[] = {
        {"Map/Cube", {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}},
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
        // The projected point is cut down to whole pixels, and the same x and y index the image,
        // so At has to count rows the way the projection does.
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < 360 && y < 640) << x << ", " << y;
        // The normal is used as a world direction without the object's rotation, so a probe only
        // suits a face whose normal is the same in the world.
        const glm::vec3 expected = Lit(mesh->Color, probe.Normal, *light);
        const glm::u8vec4 pixel = image->At(x, y);
        // A tolerance of 3 out of 255 leaves room for rounding in the rendered image; alpha is not
        // compared.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], expected[channel], 3.0f)
                << "channel " << channel << " at " << x << ", " << y;
    }
    fs::remove_all(dir);
}

TEST_F(OnDisplay, AppEndsWithExitZeroOnAQuitSignal) {
    const fs::path dir = TempDir();
    const pid_t pid =
        StartApp({"--content", kContent.string(), "--save", dir.string(), "--vsync", "off"},
                 dir / "log.txt");
    ASSERT_GT(pid, 0);
    // Gives the app time to start and take over the signal. Arriving earlier, SIGTERM would end
    // the process by default and WaitFor would return -1.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid), 0) << ReadFile(dir / "log.txt");
    fs::remove_all(dir);
}

TEST(AppReplay, BadReplayStopsWithItsLineNumber) {
    const fs::path dir = TempDir();
    std::ofstream(dir / "bad.replay") << "down 10 10\nup\nwait soon\n";
    // A headless run needs no display, so this test stands outside OnDisplay and drops just the
    // windowed mode when there is none.
    for (const char* mode : {"--headless", "--vsync"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) == "--vsync" && !HaveDisplay())
            continue;
        std::vector<std::string> args = {"--content", kContent.string(),
                                         "--save",    dir.string(),
                                         "--replay",  (dir / "bad.replay").string(),
                                         mode};
        if (std::string(mode) == "--vsync")
            args.push_back("off");
        const pid_t pid = StartApp(args, dir / "log.txt");
        EXPECT_EQ(WaitFor(pid), 2);
        // The whole log is compared, so the app may print nothing else to either stream before it
        // stops.
        EXPECT_EQ(ReadFile(dir / "log.txt"),
                  (dir / "bad.replay").generic_string() +
                      ":3: expected \"wait SECONDS\" with a number of seconds, 0 or more, got "
                      "\"wait soon\"\n");
    }
    fs::remove_all(dir);
}

TEST_F(OnDisplay, ClosingTheWindowOrAQuitSignalDeliversQuitOnce) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "signal" : "window closed");
        std::string error;
        DesktopWindow::Settings windowSettings;
        windowSettings.Visible = false;
        windowSettings.Vsync = false;
        const auto window = DesktopWindow::Open(windowSettings, error);
        ASSERT_TRUE(window) << error;
        engine::Scene scene;
        auto& probe = scene.CreateObject("Probe").AddComponent<HostProbe>();
        // raise runs the handler before it returns, so SIGTERM must already be handled when the
        // third frame comes, or it would end the test program. The cast makes both branches void,
        // as the conditional needs.
        probe.Act = [&] { bySignal ? (void)std::raise(SIGTERM) : window->RequestClose(); };
        WindowHost::Settings settings;
        settings.Vsync = false;
        settings.FixedFrameSeconds = 1.0f / 60.0f;
        // Far above the three frames expected, so FramesRun shows that the quit ended the run and
        // not this limit.
        settings.Frames = 100;
        WindowHost host(scene, *window, settings);
        EXPECT_TRUE(host.Run(error)) << error;
        EXPECT_EQ(probe.Updates, 3);
        EXPECT_EQ(probe.Quits, 1);
        EXPECT_EQ(host.FramesRun(), 3);
        // The request is held outside the host, so it is cleared to keep one case from ending a
        // later run.
        QuitSignals::Clear();
    }
    // Puts the default handling back, so that an interrupt stops the test program again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

TEST(WindowHost, LongStallsCountAsOneShortFrame) {
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(1.0 / 60.0), 1.0f / 60.0f);
    // A stall of 30 s is cut to MaxFrameSeconds, and a clock that ran backwards gives 0 rather
    // than negative time.
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(30.0), WindowHost::MaxFrameSeconds);
    EXPECT_FLOAT_EQ(WindowHost::FrameTime(-0.5), 0.0f);
}
