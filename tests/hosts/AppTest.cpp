/*
 * Tests the path from command line to finished run: how arguments and environment become
 * AppOptions, how StartupSequence works through its phases, and what HeadlessHost prints, saves
 * and returns. The host tests write small content folders into a temporary folder, parse a few
 * arguments for the defaults, then point the content and save paths there before running. Output
 * and errors go to string streams, so whole messages can be compared. The save store is shared by
 * the process, so a test that leaves it open has to close it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/AppOptions.h"
#include "app/common/StartupSequence.h"
#include "app/headless/HeadlessHost.h"
#include "platform/content/ComponentKinds.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

#include "helpers/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A made-up environment, so no result depends on the machine's own home or folders. The working
// folder does not exist, which makes the source tree's content the one found unless a test sets
// another.
AppEnvironment SomeEnvironment() {
    AppEnvironment environment;
    environment.Home = "/home/ann";
    environment.WorkingDir = "/nowhere/at/all";
    environment.SourceContent = "/src/tidetown/content";
    return environment;
}

// Takes the arguments as a vector by value, so tests can write them as a brace list. The program's
// own name is not among them.
std::optional<AppOptions> Parse(std::vector<const char*> args, const AppEnvironment& environment,
                                std::string& error) {
    return AppOptions::Parse(args, environment, error);
}

// Counts the frames and the quit notification it sees.
class QuitProbe : public engine::Component {
public:
    // Static because the content loader creates the components and the test holds no pointer to
    // them. The counts add up over all instances and outlive the scene, so a test must reset them
    // before its run.
    static inline int Updates = 0;
    static inline int Quits = 0;

protected:
    void Update(float) override { ++Updates; }
    void OnApplicationQuit() override {
        ++Quits;
        // Each instance overwrites the same key with the running count, so after two instances the
        // stored value is 2. This gives the test something to read back that was written during
        // the quit itself.
        engine::SaveStore::SaveInt("quits", Quits);
    }
};

} // namespace

TEST(AppOptions, DefaultsFollowTheEnvironment) {
    struct Case {
        const char* Name;
        std::string XdgDataHome;
        std::string Home;
        fs::path SaveDir;
    };
    // An absolute XDG_DATA_HOME wins, then .local/share under the home folder, then a hidden
    // folder in the working folder. A relative value falls through to the home folder, as though
    // it were not set.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME set", "/data", "/home/ann", "/data/tidetown"},
        {"XDG_DATA_HOME unset", "", "/home/ann", "/home/ann/.local/share/tidetown"},
        {"relative XDG_DATA_HOME is ignored", "data", "/home/ann",
         "/home/ann/.local/share/tidetown"},
        {"no home at all", "", "", "/nowhere/at/all/.tidetown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AppEnvironment environment = SomeEnvironment();
        environment.XdgDataHome = c.XdgDataHome;
        environment.Home = c.Home;
        std::string error;
        const auto options = Parse({}, environment, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->SaveDir, c.SaveDir);
        EXPECT_EQ(options->SaveFile(), c.SaveDir / "progress.db");
        EXPECT_EQ(options->ContentDir, "/src/tidetown/content")
            << "no content folder in the working folder: the source tree's";
        // The length of a headless run when --seconds is not given.
        EXPECT_EQ(options->HeadlessSeconds, 3.0f);
    }
}

TEST(AppOptions, PrefersTheWorkingFoldersContent) {
    const TempFolder folder("app");
    // An empty folder is enough to be chosen, since parsing does not look for a scene in it. The
    // expected path is the relative "content", not the full path under the working folder.
    fs::create_directories(folder.Root / "content");
    AppEnvironment environment = SomeEnvironment();
    environment.WorkingDir = folder.Root;
    std::string error;
    EXPECT_EQ(Parse({}, environment, error)->ContentDir, "content");
}

// Values given on the command line replace the defaults, and each faulty list must give no options
// at all, together with the exact message.
TEST(AppOptions, ReadsArgumentsAndRejectsBadOnes) {
    std::string error;
    const auto options = Parse({"--content", "world", "--save", "/tmp/saves", "--seconds", "0.5"},
                               SomeEnvironment(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ContentDir, "world");
    EXPECT_EQ(options->SaveDir, "/tmp/saves");
    EXPECT_EQ(options->HeadlessSeconds, 0.5f);
    EXPECT_TRUE(Parse({"--help"}, SomeEnvironment(), error)->Help);

    // The misspelt --contnet is deliberate. The upper limit on seconds keeps the frame count in
    // range: at 60 frames a second 1e15 s is 6e16 frames, while 1.6e17 s would be 9.6e18, above
    // the signed 64-bit maximum of about 9.2e18. Unprintable bytes must come back as hex escapes,
    // so the message stays readable.
    const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
        {{"--contnet", "x"}, "unknown argument \"--contnet\""},
        {{"--save"}, "--save needs a value"},
        {{"--content", ""}, "--content needs a value"},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds from 0 to 1e15, got \"soon\""},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds from 0 to 1e15, got \"-1\""},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1e15, got \"nan\""},
        // Its frame count would not fit: the run would end at once.
        {{"--seconds", "1.6e17"},
         "--seconds needs a number of seconds from 0 to 1e15, got \"1.6e17\""},
        {{"--content\x01\xff"}, "unknown argument \"--content\\x01\\xFF\""},
    };
    for (const auto& [args, message] : bad) {
        // Cleared so that a message left from the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(Parse(args, SomeEnvironment(), error));
        EXPECT_EQ(error, message);
    }
}

// Follows one complete run: the probes count what reached them, the output stream holds the
// report, and the store is opened again afterwards to see what was kept.
TEST(HeadlessHost, RunsTheFramesDeliversQuitAndReportsWhatLoaded) {
    // Registered before the run, because the loader looks up the scene's "AppQuitProbe" kind by
    // this name.
    engine::ComponentKinds::Register<QuitProbe>("AppQuitProbe");
    QuitProbe::Updates = QuitProbe::Quits = 0;
    const TempFolder folder("app");
    folder.Write("content/scene.json", R"({"objects": [
        {"name": "Camera", "components": [{"kind": "Camera"}]},
        {"name": "Map", "components": [{"kind": "AppQuitProbe"}, {"kind": "AppQuitProbe"}],
         "children": [{"name": "Cube"}]}]})");
    // A template in a subfolder is reported with its path, UI/MainPanel. Its child "Top" is not in
    // the object count, which stays at the scene's Camera, Map and Cube.
    folder.Write("content/templates/UI/MainPanel.json", R"({"children": [{"name": "Top"}]})");
    folder.Write("content/templates/House1.json", "{}");

    std::string error;
    AppOptions options = *Parse({"--seconds", "0.5"}, SomeEnvironment(), error);
    options.ContentDir = folder.Root / "content";
    // Neither folder level exists yet, so the run has to create both before it can open the store.
    options.SaveDir = folder.Root / "saves" / "tidetown";
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessHost(options, out, err).Run(), HeadlessHost::Ok);
    EXPECT_EQ(err.str(), "");
    // Half a second at 60 frames a second is 30 frames, and each of the two probes on Map is
    // updated once a frame.
    EXPECT_EQ(QuitProbe::Updates, 2 * 30);
    EXPECT_EQ(QuitProbe::Quits, 2);
    EXPECT_EQ(out.str(), "tidetown: loaded " + options.ContentDir.generic_string() +
                             "\n"
                             "  objects: 3\n"
                             "  components: AppQuitProbe 2, Camera 1\n"
                             "  templates: 2 (House1, UI/MainPanel)\n"
                             "  ran 30 frames, 0.50 s of game time\n"
                             "  saves: " +
                             options.SaveFile().generic_string() + "\n");

    // The store was open during the quit notification and closed afterwards.
    EXPECT_FALSE(engine::SaveStore::IsOpen());
    // Opening the file again reads the value from disk, which shows that the quit notification's
    // write was really stored.
    ASSERT_TRUE(engine::SaveStore::Open(options.SaveFile()));
    EXPECT_EQ(engine::SaveStore::LoadInt("quits", 0), 2);
    engine::SaveStore::Close();
}

// Two ways for the store to fail, one when its folder is created and one when the file is opened.
// Both must end the run before any game output.
TEST(HeadlessHost, AStoreThatCannotBeOpenedStopsTheStartWithExitOne) {
    const TempFolder folder("app");
    folder.Write("content/scene.json", R"({"objects": []})");
    // A plain file named like the save folder, so the folder cannot be created.
    folder.Write("saves", "a file where the folder should be");
    // Puts a file below progress.db, which makes progress.db itself a folder that cannot be opened
    // as a store.
    folder.Write("taken/progress.db/x", "a folder where the store should be");
    const struct {
        const char* SaveDir;
        const char* FirstError;
    } cases[] = {
        {"saves", "cannot create the save folder"},
        {"taken", "save store: cannot open "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SaveDir);
        std::string error;
        AppOptions options = *Parse({"--seconds", "0"}, SomeEnvironment(), error);
        options.ContentDir = folder.Root / "content";
        options.SaveDir = folder.Root / c.SaveDir;
        std::ostringstream out, err;
        // Has to exist before Run, since it collects what is logged during its lifetime. The first
        // logged error names the cause, while the error stream carries the message for the user.
        engine::LogCapture log;
        EXPECT_EQ(HeadlessHost(options, out, err).Run(), HeadlessHost::SaveLost);
        // Stops the test here when nothing was logged, because the next line reads the first
        // entry.
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_TRUE(log.Errors()[0].starts_with(c.FirstError)) << log.Errors()[0];
        EXPECT_NE(err.str().find("cannot open the save store " +
                                 options.SaveFile().generic_string() +
                                 "; not starting a game whose progress would not be kept"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(out.str(), "") << "no game was played";
    }
    std::string left;
    std::getline(std::ifstream(folder.Root / "saves"), left);
    EXPECT_EQ(left, "a file where the folder should be") << "the file in the way is left alone";
}

// The layer is text where a number is expected. The message must lead to the spot, naming the
// file, the object and the field along with the value found.
TEST(HeadlessHost, BadContentPrintsTheMessageAndExitsTwo) {
    const TempFolder folder("app");
    folder.Write("scene.json", R"({"objects": [{"name": "Map", "layer": "water"}]})");
    std::string error;
    AppOptions options = *Parse({}, SomeEnvironment(), error);
    options.ContentDir = folder.Root;
    options.SaveDir = folder.Root / "saves";
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessHost(options, out, err).Run(), HeadlessHost::BadInput);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), folder.Root.generic_string() +
                             "/scene.json: object \"Map\", field \"layer\": expected a layer from "
                             "0 to 31, got \"water\"\n");
}

// Then adds phases after the built-in ones. The test steps through them by hand to show that the
// first failure ends the sequence and that its code and message stay available.
TEST(StartupSequence, RunsOnePhaseACallAndStopsAtTheFirstFailure) {
    const TempFolder folder("app");
    folder.Write("scene.json", R"({"objects": [{"name": "Island"}]})");
    std::string error;
    AppOptions options = *Parse({}, SomeEnvironment(), error);
    options.ContentDir = folder.Root;
    options.SaveDir = folder.Root / "saves";
    StartupSequence startup(options);
    std::vector<std::string> ran;
    startup.Then("host", [&] {
        // Looks for the island to prove that the content was loaded before the first added phase
        // ran.
        ran.push_back(startup.GetScene().Find("Island") ? "host saw the island" : "host");
        return startup.Fail(StartupSequence::NoDisplay, "no canvas");
    });
    startup.Then("loop", [&] {
        ran.push_back("loop");
        return true;
    });
    int calls = 0;
    // RunNext returns false for the phase that fails, so that one is not counted: five calls
    // succeed and the sixth, the host phase, ends the loop.
    while (startup.RunNext())
        ++calls;
    EXPECT_EQ(calls, 5)
        << "kinds, save store, content files, content, replay, then the failing host "
           "phase";
    // The "loop" phase is missing from the list because it comes after the failure.
    EXPECT_EQ(ran, std::vector<std::string>{"host saw the island"});
    EXPECT_TRUE(startup.Failed());
    // Running the rest after a failure reports the same code again.
    EXPECT_EQ(startup.RunAll(), StartupSequence::NoDisplay);
    EXPECT_EQ(startup.Error(), "no canvas");
    // A failed phase leaves the store open; Finish closes it and passes on the code it was given.
    // A caller that stops early therefore still has to call Finish.
    EXPECT_TRUE(engine::SaveStore::IsOpen());
    std::ostringstream err;
    EXPECT_EQ(startup.Finish(startup.Code(), err), StartupSequence::NoDisplay);
    EXPECT_FALSE(engine::SaveStore::IsOpen());
}

TEST(HeadlessHost, PlaysTheSceneFileTheArgumentNames) {
    const TempFolder folder("app");
    // The default scene file is broken on purpose: if the run loaded it in spite of --scene, it
    // would end with BadInput and a message instead of Ok.
    folder.Write("scene.json", R"({"objects": [{"name": "Map", "layer": "water"}]})");
    folder.Write("island.json", R"({"objects": [{"name": "Island"}]})");
    std::string error;
    AppOptions options =
        *Parse({"--scene", "island.json", "--frames", "1"}, SomeEnvironment(), error);
    EXPECT_EQ(Parse({}, SomeEnvironment(), error)->SceneFile, "scene.json");
    options.ContentDir = folder.Root;
    options.SaveDir = folder.Root / "saves";
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessHost(options, out, err).Run(), HeadlessHost::Ok);
    EXPECT_EQ(err.str(), "");
}

// Reads all the window options in one go, then checks that flags left out are off and that each
// malformed value is refused.
TEST(AppOptions, ReadsTheWindowAndReplayArguments) {
    std::string error;
    const auto options =
        Parse({"--screenshot", "shot.png", "--frames", "12", "--size", "720x1280", "--replay",
               "tap.replay", "--vsync", "off", "--startup-times", "--safe-area", "47,0,34,12"},
              SomeEnvironment(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Screenshot, "shot.png");
    EXPECT_EQ(options->Frames, 12);
    EXPECT_EQ(options->Width, 720);
    EXPECT_EQ(options->Height, 1280);
    EXPECT_EQ(options->Replay, "tap.replay");
    EXPECT_FALSE(options->Vsync);
    EXPECT_TRUE(options->StartupTimes);
    // The four numbers are top, right, bottom and left, in that order; all four differ, so a swap
    // would show.
    EXPECT_EQ(options->SafeArea, (engine::ScreenInsets{47, 0, 34, 12}));
    EXPECT_FALSE(options->Headless);
    EXPECT_TRUE(Parse({"--headless"}, SomeEnvironment(), error)->Headless);
    EXPECT_FALSE(options->Dev);
    EXPECT_TRUE(Parse({"--dev"}, SomeEnvironment(), error)->Dev);

    // Besides malformed values, this covers options that exclude each other. --headless comes
    // first in one pair and last in the other, so the check cannot depend on the order of the
    // arguments.
    const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
        {{"--frames", "0"}, "--frames needs a whole number of frames, 1 or more, got \"0\""},
        {{"--frames", "2.5"}, "--frames needs a whole number of frames, 1 or more, got \"2.5\""},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT in pixels, such as 540x960, got \"720\""},
        {{"--size", "0x10"}, "--size needs WIDTHxHEIGHT in pixels, such as 540x960, got \"0x10\""},
        {{"--vsync", "maybe"}, "--vsync needs on or off, got \"maybe\""},
        {{"--size", "0x0"}, "--size needs WIDTHxHEIGHT in pixels, such as 540x960, got \"0x0\""},
        {{"--size", "abc"}, "--size needs WIDTHxHEIGHT in pixels, such as 540x960, got \"abc\""},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, 1 or more, got \"-1\""},
        {{"--safe-area", "47,0,34"},
         "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, such as 47,0,34,0, got \"47,0,34\""},
        {{"--safe-area", "1,2,3,-4"},
         "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, such as 47,0,34,0, got \"1,2,3,-4\""},
        {{"--safe-area", "1,2,3,4,5"},
         "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, such as 47,0,34,0, got \"1,2,3,4,5\""},
        {{"--frames"}, "--frames needs a value"},
        // An option where a value belongs means the value was left out.
        {{"--replay", "--headless"}, "--replay needs a value"},
        {{"--content", "--size", "10x10"}, "--content needs a value"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a window; leave out --headless"},
        {{"--startup-times", "--headless"},
         "--startup-times times the window's first frame; leave out --headless"},
    };
    for (const auto& [args, message] : bad) {
        error.clear();
        EXPECT_FALSE(Parse(args, SomeEnvironment(), error));
        EXPECT_EQ(error, message);
    }
}
