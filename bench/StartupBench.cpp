#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "render/FontAtlas.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The app started as a new process with its output on a pipe; waited for when it goes.
class AppProcess {
public:
    // extraEnvironment: NAME=value entries added to this process's environment.
    explicit AppProcess(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnvironment = {}) {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(TIDETOWN_APP));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        started_ =
            posix_spawn(&pid_, TIDETOWN_APP, &actions, nullptr, argv.data(), envp.data()) == 0;
        if (!started_)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        out_ = ends[0];
    }
    ~AppProcess() {
        if (out_ >= 0)
            close(out_);
        Wait();
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool Started() const { return started_; }

    // The next line of its output; nothing once it has closed the pipe.
    std::optional<std::string> ReadLine() {
        for (;;) {
            if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Its exit status (-1 when it did not exit by itself).
    int Wait() {
        if (pid_ <= 0)
            return status_;
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
            status_ = WEXITSTATUS(status);
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
    int out_ = -1;
    int status_ = -1;
    std::string buffer_;
};

// A save folder no run has used: each start is a first start.
class FreshSaveFolder {
public:
    FreshSaveFolder()
        : path_(fs::temp_directory_path() / ("tidetown-bench-start-" + std::to_string(getpid()) +
                                             "-" + std::to_string(++count_))) {
        fs::remove_all(path_);
    }
    ~FreshSaveFolder() {
        std::error_code code;
        fs::remove_all(path_, code);
    }
    const fs::path& Path() const { return path_; }

private:
    static inline int count_ = 0;
    fs::path path_;
};

std::string ContentDir() {
    return (fs::path(TIDETOWN_SOURCE_DIR) / "content").string();
}

// "first frame 312.0 ms after start: before main 8.1, save store 3.0, ... (ms)" into its
// phases.
std::map<std::string, double> Phases(std::string report) {
    std::map<std::string, double> phases;
    const std::size_t colon = report.find("after start:");
    const std::size_t unit = report.rfind(" (ms)");
    if (colon == std::string::npos || unit == std::string::npos)
        return phases;
    std::istringstream list(report.substr(colon + 12, unit - colon - 12));
    std::string item;
    while (std::getline(list, item, ',')) {
        const std::size_t first = item.find_first_not_of(' ');
        const std::size_t space = item.rfind(' ');
        if (first != std::string::npos && space != std::string::npos && space > first)
            phases[item.substr(first, space - first)] = std::atof(item.c_str() + space + 1);
    }
    return phases;
}

} // namespace

// From starting the app in a window on the default world with a fresh save folder until its
// first frame is on screen (the app says so once that frame's buffers are swapped). The
// counters are the app's own phases, averaged; the measured time also holds what comes before
// main. Needs a display (./test starts Xvfb).
static void WindowColdStart(benchmark::State& state, bool emptyShaderCache) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (./test starts Xvfb)");
        return;
    }
    std::map<std::string, double> totals;
    for (auto _ : state) {
        const FreshSaveFolder save;
        const FreshSaveFolder shaderCache; // used only when it is to be empty
        std::vector<std::string> environment;
        if (emptyShaderCache)
            environment.push_back("MESA_SHADER_CACHE_DIR=" + shaderCache.Path().string());
        const Clock::time_point start = Clock::now();
        AppProcess app({"--content", ContentDir(), "--save", save.Path().string(), "--frames", "1",
                        "--vsync", "off", "--startup-times"},
                       environment);
        std::optional<std::string> line;
        while ((line = app.ReadLine()) && line->find("first frame") == std::string::npos) {
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!app.Started() || !line || app.Wait() != 0) {
            state.SkipWithError("the app did not show a first frame and exit cleanly");
            return;
        }
        state.SetIterationTime(seconds);
        for (const auto& [phase, milliseconds] : Phases(*line))
            totals[phase] += milliseconds;
    }
    for (const auto& [phase, milliseconds] : totals)
        state.counters[phase] =
            benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
}

// With the GL driver's shader cache as earlier runs left it.
static void BM_WindowColdStartToFirstFrame(benchmark::State& state) {
    WindowColdStart(state, false);
}
BENCHMARK(BM_WindowColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the GL driver's shader cache empty, as on a phone's very first start: every
// shader's code is built before the first frame shows.
static void BM_WindowColdStartEmptyShaderCache(benchmark::State& state) {
    WindowColdStart(state, true);
}
BENCHMARK(BM_WindowColdStartEmptyShaderCache)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole headless process on the default world with a fresh save folder: one frame, then
// the quit and its save.
static void BM_HeadlessColdStartOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        const FreshSaveFolder save;
        const Clock::time_point start = Clock::now();
        AppProcess app({"--content", ContentDir(), "--save", save.Path().string(), "--headless",
                        "--frames", "1"});
        while (app.ReadLine()) {
        }
        const int status = app.Wait();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!app.Started() || status != 0) {
            state.SkipWithError("the headless app did not run cleanly");
            return;
        }
    }
}
BENCHMARK(BM_HeadlessColdStartOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The interface font baked into its distance-field atlas, as the renderer does before the first
// frame.
static void BM_FontAtlasLoad(benchmark::State& state) {
    const fs::path file = fs::path(TIDETOWN_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf";
    for (auto _ : state) {
        std::string error;
        const std::unique_ptr<engine::FontAtlas> atlas = engine::FontAtlas::Load(file, error);
        if (!atlas) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas->Pixels().data());
    }
}
BENCHMARK(BM_FontAtlasLoad)->Unit(benchmark::kMillisecond);
