#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/ScreenInfo.h"

// What the app's command line may depend on besides its arguments.
struct AppEnvironment {
    std::string XdgDataHome; // empty when unset
    std::string Home;
    std::filesystem::path WorkingDir;
    std::filesystem::path SourceContent; // the source tree's content folder

    static AppEnvironment FromProcess();
};

// The app's command line.
class AppOptions {
public:
    std::filesystem::path ContentDir;
    std::filesystem::path SceneFile = "scene.json"; // relative to ContentDir
    std::filesystem::path SaveDir;
    float HeadlessSeconds = 3.0f; // game time run before a headless exit
    bool Help = false;
    bool Headless = false;
    std::filesystem::path Screenshot; // empty: none
    long Frames = 0;                  // 0: not given
    int Width = 540;                  // window size in screen coordinates; the headless screen
    int Height = 960;
    // How far the safe area stands in from the top, right, bottom and left edges, in the units
    // of --size: a look at a notched phone.
    engine::ScreenInsets SafeArea;
    std::filesystem::path Replay; // empty: none
    bool Vsync = true;
    bool StartupTimes = false; // print how long each phase took until the first frame showed
    bool Dev = false;          // the development aids (the ads menu and its keys)

    // args without the program name. On bad arguments returns nothing and sets error.
    static std::optional<AppOptions> Parse(std::span<const char* const> args,
                                           const AppEnvironment& environment, std::string& error);
    static std::string Usage();

    std::filesystem::path SaveFile() const { return SaveDir / "progress.db"; }

private:
    bool ReadValue(std::string_view arg, std::string_view value, std::string& error);
    void ApplyDefaults(const AppEnvironment& environment);
};
