/*
 * Turns the command line and a snapshot of the process environment into complete options. Parse
 * reads the arguments from left to right and gives up at the first bad one with a message; once
 * all are read, ApplyDefaults fills in the folders still empty. Explicit arguments therefore win
 * over the environment.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Unset and empty look the same from here on.
    return value ? value : "";
}

bool ParseSeconds(std::string_view text, float& seconds) {
    try {
        std::size_t used = 0;
        const float value = std::stof(std::string(text), &used);
        // stof stops at the first character it cannot use, so the count catches trailing text:
        // "1.5s" uses 3 of 4 characters and is refused. It also accepts "inf" and "nan", hence the
        // finite test.
        if (used != text.size() || !std::isfinite(value) || value < 0.0f)
            return false;
        seconds = value;
        return true;
    } catch (const std::exception&) {
        // Text without a number, or one too large for a float such as "1e99", ends up here;
        // seconds keeps its old value.
        return false;
    }
}

} // namespace

AppEnvironment AppEnvironment::FromProcess() {
    std::error_code code;
    AppEnvironment environment;
    environment.XdgDataHome = Variable("XDG_DATA_HOME");
    environment.Home = Variable("HOME");
    // With the error code, a working folder that cannot be read gives an empty path instead of an
    // exception.
    environment.WorkingDir = fs::current_path(code);
    environment.SourceContent = fs::path(TIDETOWN_SOURCE_DIR) / "content";
    return environment;
}

std::string AppOptions::Usage() {
    return "usage: tidetown [--content DIR] [--save DIR] [--seconds S] [--help]\n"
           "  --content DIR  the content folder (default: ./content, else the source tree's)\n"
           "  --save DIR     where the save store lives (default: $XDG_DATA_HOME/tidetown,\n"
           "                 else ~/.local/share/tidetown)\n"
           "  --seconds S    game time to run headless before quitting (default: 3)\n";
}

std::optional<AppOptions> AppOptions::Parse(std::span<const char* const> args,
                                            const AppEnvironment& environment, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still fails.
            options.Help = true;
            continue;
        }
        const bool takesValue = arg == "--content" || arg == "--save" || arg == "--seconds";
        if (!takesValue) {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty()) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // Advancing i here keeps the loop from reading the value as an option. When an option is
        // repeated, the last value counts.
        const std::string_view value = args[++i];
        if (arg == "--content")
            options.ContentDir = value;
        else if (arg == "--save")
            options.SaveDir = value;
        else if (!ParseSeconds(value, options.HeadlessSeconds)) {
            error = "--seconds needs a number of seconds, got \"" + std::string(value) + "\"";
            return std::nullopt;
        }
    }
    options.ApplyDefaults(environment);
    return options;
}

void AppOptions::ApplyDefaults(const AppEnvironment& environment) {
    if (ContentDir.empty()) {
        // The error code keeps is_directory from throwing; a folder that cannot be examined counts
        // as absent.
        std::error_code code;
        const fs::path local = environment.WorkingDir / "content";
        // Shown relative when it is the working folder's, so messages read "content/scene.json".
        ContentDir =
            fs::is_directory(local, code) ? fs::path("content") : environment.SourceContent;
    }
    // With HOME "/home/u", an XDG_DATA_HOME of "/data" gives /data/tidetown, while "data" is
    // passed over and gives /home/u/.local/share/tidetown.
    if (SaveDir.empty()) {
        // The XDG rules ignore a relative XDG_DATA_HOME.
        if (!environment.XdgDataHome.empty() && fs::path(environment.XdgDataHome).is_absolute())
            SaveDir = fs::path(environment.XdgDataHome) / "tidetown";
        else if (!environment.Home.empty())
            SaveDir = fs::path(environment.Home) / ".local" / "share" / "tidetown";
        else
            SaveDir = environment.WorkingDir / ".tidetown";
    }
}
