#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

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
    std::filesystem::path SaveDir;
    float HeadlessSeconds = 3.0f; // game time run before a headless exit
    bool Help = false;

    // args without the program name. On bad arguments returns nothing and sets error.
    static std::optional<AppOptions> Parse(std::span<const char* const> args,
                                           const AppEnvironment& environment, std::string& error);
    static std::string Usage();

    std::filesystem::path SaveFile() const { return SaveDir / "progress.db"; }

private:
    void ApplyDefaults(const AppEnvironment& environment);
};
