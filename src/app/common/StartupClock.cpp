/*
 * Keeps a list of named durations and prints it as one line. The constructor enters the CPU time
 * used so far as the first phase, each Mark adds the wall time since the mark before it, and
 * Finish adds the last one and writes the report if a stream was set.
 */
#include "app/common/StartupClock.h"

#include <time.h>

#include <cstdio>
#include <ostream>

namespace {

double ProcessCpuMilliseconds() {
    timespec used{};
    // A clock that cannot be read counts as 0, so the report still comes out.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return 0.0;
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

std::string Milliseconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

StartupClock::StartupClock() : last_(std::chrono::steady_clock::now()) {
    phases_.push_back({"before main", ProcessCpuMilliseconds()});
}

void StartupClock::Mark(std::string_view phase) {
    // Read once for both uses, so the phases join without gaps and their sum is the whole time.
    const auto now = std::chrono::steady_clock::now();
    phases_.push_back(
        {std::string(phase), std::chrono::duration<double, std::milli>(now - last_).count()});
    last_ = now;
}

void StartupClock::Finish(std::string_view lastPhase) {
    Mark(lastPhase);
    if (report_)
        *report_ << "tidetown: " << Report() << std::endl; // at once: someone may be waiting
}

double StartupClock::TotalMilliseconds() const {
    double total = 0.0;
    for (const Phase& phase : phases_)
        total += phase.Milliseconds;
    return total;
}

std::string StartupClock::Report() const {
    std::string text = "first frame " + Milliseconds(TotalMilliseconds()) + " ms after start:";
    for (std::size_t i = 0; i < phases_.size(); ++i)
        text += (i ? ", " : " ") + phases_[i].Name + " " + Milliseconds(phases_[i].Milliseconds);
    return text + " (ms)";
}
