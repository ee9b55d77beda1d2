/*
 * Turns command-line arguments and an environment snapshot into a filled AppOptions, or into an
 * error text and no options. Parse handles the plain switches itself and passes each option with a
 * value to ReadValue, which uses the small parsers at the top. Once all arguments are read it
 * refuses combinations that cannot work together, and ApplyDefaults then fills the folders still
 * empty. The environment comes in as a parameter, so a host can supply its own instead of the one
 * FromProcess reads.
 */
#include "app/common/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/content/TextExcerpt.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to nothing both come back as an empty string, and ApplyDefaults
// treats them alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Beyond this the run's frame count (60 a second) stops being a whole number that fits.
constexpr float kMostSeconds = 1e15f;

// Requires the number to span the whole text: for "1.5s" stof uses 3 of 4 characters, so it is
// refused. Text that is no number, or one too large for a float, makes stof throw, which also ends
// as false. The output is written only on success.
bool ParseSeconds(std::string_view text, float& seconds) {
    try {
        std::size_t used = 0;
        const float value = std::stof(std::string(text), &used);
        if (used != text.size() || !(value >= 0.0f && value <= kMostSeconds)) // NaN fails too
            return false;
        seconds = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// from_chars reports trouble through its code and does not throw: a number too large for a long
// sets the code, and "12x" stops before the end. Both are refused, as are 0 and negative numbers,
// and count then keeps its old value.
bool ParseCount(std::string_view text, long& count) {
    const char* end = text.data() + text.size();
    long value = 0;
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    if (code != std::errc() || stop != end || value < 1)
        return false;
    count = value;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960. In "1x2x3" the second part is "2x3", which
// ParseCount refuses because it does not end after the 2. Each side must lie from 1 to 16384, so
// the narrowing to int below cannot overflow.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long w = 0;
    long h = 0;
    if (x == std::string_view::npos || !ParseCount(text.substr(0, x), w) ||
        !ParseCount(text.substr(x + 1), h) || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "T,R,B,L": four whole numbers from 0, each less than the largest screen side.
bool ParseInsets(std::string_view text, engine::ScreenInsets& insets) {
    // The first three parts end at a comma and the fourth takes all the rest. With "47,0,34,0" the
    // first comma is at 2, so the part is "47" and the next starts at 3. A fifth number fails,
    // since the fourth part would then hold a comma, and an empty part fails because from_chars
    // finds no digits.
    int values[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
        if (comma == std::string_view::npos)
            return false;
        const std::string_view part = text.substr(at, comma - at);
        const auto [stop, code] =
            std::from_chars(part.data(), part.data() + part.size(), values[i]);
        if (code != std::errc() || stop != part.data() + part.size() || values[i] < 0 ||
            values[i] > 16384)
            return false;
        at = comma + 1;
    }
    // Written only after all four parts passed, so a refused text leaves the caller's insets as
    // they were.
    insets = {values[0], values[1], values[2], values[3]};
    return true;
}

// Must stay in step with the branches of ReadValue: a name listed here without a branch there
// would be accepted and its value dropped silently, because ReadValue ends in true.
bool TakesValue(std::string_view arg) {
    for (const char* name : {"--content", "--scene", "--save", "--seconds", "--screenshot",
                             "--frames", "--size", "--safe-area", "--replay", "--vsync"})
        if (arg == name)
            return true;
    return false;
}

// Lets Parse notice a missing value: in "--save --dev" the second word is an option, so --save is
// reported as lacking one. A word such as "-5" is not an option and goes on to the value's own
// parser.
bool IsOption(std::string_view arg) {
    return TakesValue(arg) || arg == "--headless" || arg == "--startup-times" || arg == "--dev" ||
           arg == "--help" || arg == "-h";
}

} // namespace

AppEnvironment AppEnvironment::FromProcess() {
    std::error_code code;
    AppEnvironment environment;
    environment.XdgDataHome = Variable("XDG_DATA_HOME");
    environment.Home = Variable("HOME");
    // The overload with an error code leaves the path empty on failure instead of throwing.
    environment.WorkingDir = fs::current_path(code);
    environment.SourceContent = fs::path(TIDETOWN_SOURCE_DIR) / "content";
    return environment;
}

// The defaults are spelled out here as text, so a change to them in ApplyDefaults or the option
// fields must be made here too.
std::string AppOptions::Usage() {
    return "usage: tidetown [--content DIR] [--scene FILE] [--save DIR] [--headless]\n"
           "                [--seconds S] [--screenshot FILE.png] [--frames N] [--size WxH]\n"
           "                [--safe-area T,R,B,L] [--replay FILE] [--vsync on|off]\n"
           "                [--startup-times] [--dev] [--help]\n"
           "  --content DIR      the content folder (default: ./content, else the source tree's)\n"
           "  --scene FILE       the scene file, inside the content folder (default: scene.json)\n"
           "  --save DIR         where the save store lives (default: $XDG_DATA_HOME/tidetown,\n"
           "                     else ~/.local/share/tidetown)\n"
           "  --headless         run without a window, at a fixed 1/60 s a frame\n"
           "  --seconds S        game time to run headless before quitting (default: 3)\n"
           "  --screenshot FILE  run N frames, write the last one as PNG and quit\n"
           "  --frames N         frames to run (default with --screenshot: 60)\n"
           "  --size WxH         window size (default: 540x960); the headless screen size\n"
           "  --safe-area T,R,B,L  the screen's safe area, inset from the top, right, bottom\n"
           "                     and left edges like a notched phone's (default: 0,0,0,0)\n"
           "  --replay FILE      play the moves of a replay file (down X Y, move X Y, up,\n"
           "                     key NAME, wait SECONDS; screen pixels from the bottom-left)\n"
           "  --vsync on|off     wait for the display each frame (default: on); when off,\n"
           "                     the game's target frame rate is kept\n"
           "  --startup-times    once the first frame shows, print how long each phase of\n"
           "                     the start took\n"
           "  --dev              the development aids: the ads menu on a long press of the\n"
           "                     money icon, and the keys B, H, I, R\n";
}

// Expects the arguments without the program's name. --help only sets a flag and reading goes on,
// so a bad argument after it still fails the whole parse. When an option is repeated, the last
// value wins.
std::optional<AppOptions> AppOptions::Parse(std::span<const char* const> args,
                                            const AppEnvironment& environment, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            continue;
        }
        if (arg == "--headless") {
            options.Headless = true;
            continue;
        }
        if (arg == "--startup-times") {
            options.StartupTimes = true;
            continue;
        }
        if (arg == "--dev") {
            options.Dev = true;
            continue;
        }
        if (!TakesValue(arg)) {
            error = "unknown argument \"" + engine::TextExcerpt::Of(arg) + "\"";
            return std::nullopt;
        }
        // An option where the value belongs means the value was left out.
        if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty() ||
            IsOption(args[i + 1])) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // The increment steps over the value, so the loop does not read it as an argument of its
        // own.
        if (!options.ReadValue(arg, args[++i], error))
            return std::nullopt;
    }
    // Checked after the loop so that the order in which the two options were given does not
    // matter.
    if (options.Headless && !options.Screenshot.empty()) {
        error = "--screenshot needs a window; leave out --headless";
        return std::nullopt;
    }
    if (options.Headless && options.StartupTimes) {
        error = "--startup-times times the window's first frame; leave out --headless";
        return std::nullopt;
    }
    options.ApplyDefaults(environment);
    return options;
}

// Expects a name that TakesValue accepts and a value that is not empty. For the options tested
// with &&, the parser runs inside the condition: "--frames 60" stores 60, the condition turns
// false, no later name matches, and control reaches the final true. "--frames 0" makes the
// condition true and returns the error.
bool AppOptions::ReadValue(std::string_view arg, std::string_view value, std::string& error) {
    const auto fail = [&](const char* expected) {
        error = std::string(arg) + " needs " + expected + ", got \"" +
                engine::TextExcerpt::Of(value) + "\"";
        return false;
    };
    if (arg == "--content")
        ContentDir = value;
    else if (arg == "--scene")
        SceneFile = value;
    else if (arg == "--save")
        SaveDir = value;
    else if (arg == "--screenshot")
        Screenshot = value;
    else if (arg == "--replay")
        Replay = value;
    else if (arg == "--seconds" && !ParseSeconds(value, HeadlessSeconds))
        return fail("a number of seconds from 0 to 1e15");
    else if (arg == "--frames" && !ParseCount(value, Frames))
        return fail("a whole number of frames, 1 or more");
    else if (arg == "--size" && !ParseSize(value, Width, Height))
        return fail("WIDTHxHEIGHT in pixels, such as 540x960");
    else if (arg == "--safe-area" && !ParseInsets(value, SafeArea))
        return fail("TOP,RIGHT,BOTTOM,LEFT in pixels, such as 47,0,34,0");
    else if (arg == "--vsync") {
        if (value != "on" && value != "off")
            return fail("on or off");
        Vsync = value == "on";
    }
    return true;
}

// Fills only folders that are still empty, so a folder given as an option is kept.
void AppOptions::ApplyDefaults(const AppEnvironment& environment) {
    if (ContentDir.empty()) {
        // Keeps is_directory from throwing; a folder that cannot be examined counts as absent, and
        // the source tree's content is used.
        std::error_code code;
        const fs::path local = environment.WorkingDir / "content";
        // Shown relative when it is the working folder's, so messages read "content/scene.json".
        ContentDir =
            fs::is_directory(local, code) ? fs::path("content") : environment.SourceContent;
    }
    // Tried in order: an absolute XDG_DATA_HOME, then the home folder, then the working folder.
    // With no XDG_DATA_HOME and a home of "/home/user", the result is
    // "/home/user/.local/share/tidetown".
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
