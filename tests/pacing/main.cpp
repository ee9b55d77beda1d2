// The pacing tool: the test bot plays the default world as each kind of player would and prints
// when it reached each milestone, its waits between purchases, and writes the curves.
//
//   pacing [--hours H] [--player NAME]... [--curves FILE.csv] [--boards MINUTES]
//   pacing --check [--hours H]   the casual and the tapping player against the targets
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/Pacing.h"
#include "platform/services/Log.h"

namespace {

// The unit is chosen from the unrounded value: 45 gives "45.0 s", 90 gives "1.5 min" and 5400
// gives "1.50 h". An empty optional, such as a milestone without a time, becomes "-", so a table
// cell is never blank.
std::string Clock(const std::optional<double>& seconds) {
    if (!seconds)
        return "-";
    char text[32];
    if (*seconds < 60)
        std::snprintf(text, sizeof text, "%.1f s", *seconds);
    else if (*seconds < 3600)
        std::snprintf(text, sizeof text, "%.1f min", *seconds / 60);
    else
        std::snprintf(text, sizeof text, "%.2f h", *seconds / 3600);
    return text;
}

// Returns 2 so that a caller can tell a bad command line from the 1 that main returns for missed
// targets or an unwritable curves file.
int Usage() {
    std::fprintf(stderr,
                 "usage: pacing [--hours H] [--player greedy-taps|greedy|casual|visitor]... "
                 "[--curves FILE.csv] [--boards MINUTES]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double hours = 24;
    std::vector<Pacing::Player> players;
    std::string curves;
    double boardsEvery = 0;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // This option takes no value, so it must be handled before the step below that consumes
        // the next argument.
        if (arg == "--check") {
            check = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--hours") {
            char* end = nullptr;
            // strtod leaves end at the first character it did not use, so "12x" is refused by
            // *end. Text with no number at all at its start yields 0.
            hours = std::strtod(value.c_str(), &end);
            if (*end || hours <= 0)
                return Usage();
        } else if (arg == "--player") {
            const auto player = Pacing::Parse(value);
            if (!player)
                return Usage();
            players.push_back(*player);
        } else if (arg == "--boards") {
            char* end = nullptr;
            // Minutes become seconds here: 30 is passed on as 1800. Without the option the value
            // stays 0.
            boardsEvery = std::strtod(value.c_str(), &end) * 60;
            if (*end || boardsEvery <= 0)
                return Usage();
        } else if (arg == "--curves") {
            curves = value;
        } else {
            return Usage();
        }
    }
    // Replaces whatever --player asked for. The order matters, since the check at the end passes
    // runs[0] as the casual player and runs[1] as the tapping one.
    if (check)
        players = {Pacing::Player::Casual, Pacing::Player::GreedyTaps};
    // Besides giving a default, this guarantees at least one run, which the table needs when it
    // calls runs.front().
    if (players.empty())
        players = {Pacing::Player::GreedyTaps, Pacing::Player::Greedy, Pacing::Player::Casual,
                   Pacing::Player::Visitor};

    // The game's own log lines (a save at each quit, ...) only: errors still show.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        // A string_view need not end in a null character, so the length is passed to %.*s
        // explicitly.
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    std::vector<Pacing> runs;
    for (Pacing::Player player : players) {
        // Runs keep the order of the players, which fixes the table's columns. Progress goes to
        // stderr so that stdout holds only the results.
        runs.push_back(Pacing::Play(player, hours * 3600, boardsEvery));
        std::fprintf(stderr, "%s: played %s\n", Pacing::Name(player),
                     Clock(runs.back().Played).c_str());
    }

    std::printf("%-26s", "milestone");
    for (const Pacing& run : runs)
        std::printf(" %12s", Pacing::Name(run.Who));
    std::printf("\n");
    // Names come from the first run and the same index is used in every other run, so all runs
    // must list the same milestones in the same order.
    for (std::size_t m = 0; m < runs.front().Milestones.size(); ++m) {
        std::printf("%-26s", runs.front().Milestones[m].Name.c_str());
        for (const Pacing& run : runs)
            std::printf(" %12s", Clock(run.Milestones[m].At).c_str());
        std::printf("\n");
    }
    // Prints one line of durations, a cell per run. The callback returns an optional because that
    // is what Clock takes.
    const auto row = [&](const char* name, auto value) {
        std::printf("%-26s", name);
        for (const Pacing& run : runs)
            std::printf(" %12s", Clock(value(run)).c_str());
        std::printf("\n");
    };
    // A count, not a duration, so it cannot go through row, which would format it as time.
    std::printf("%-26s", "purchases");
    for (const Pacing& run : runs)
        std::printf(" %12zu", run.Purchases.size());
    std::printf("\n");
    row("median wait", [](const Pacing& run) { return std::optional<double>(run.MedianWait()); });
    row("longest wait", [](const Pacing& run) { return std::optional<double>(run.LongestWait()); });
    row("longest without news, 30'",
        [](const Pacing& run) { return std::optional<double>(run.LongestGapForNews(1800)); });
    for (const Pacing& run : runs)
        for (const std::string& fault : run.Faults)
            std::printf("%s: fault %s\n", Pacing::Name(run.Who), fault.c_str());

    // Comes before the check so that --check can write curves too. A stream that failed to open
    // stays failed and ignores the writes, so one test after the loops notices it.
    if (!curves.empty()) {
        std::ofstream out(curves);
        out << "player,seconds,money,income_per_minute,seconds_of_income_for_cheapest\n";
        for (const Pacing& run : runs)
            for (const Pacing::Sample& s : run.Curve)
                out << Pacing::Name(run.Who) << ',' << s.At << ',' << s.Money << ','
                    << s.IncomePerMinute << ',' << s.ToAfford << '\n';
        if (!out) {
            std::fprintf(stderr, "pacing: cannot write %s\n", curves.c_str());
            return 1;
        }
    }
    // Misses is asked twice: the results with true are only printed, while those with false are
    // printed and also decide the exit code.
    if (check) {
        for (const std::string& miss : Pacing::Misses(runs[0], runs[1], true))
            std::printf("short of the arc: %s\n", miss.c_str());
        const std::vector<std::string> misses = Pacing::Misses(runs[0], runs[1], false);
        for (const std::string& miss : misses)
            std::printf("miss: %s\n", miss.c_str());
        return misses.empty() ? 0 : 1;
    }
    return 0;
}
