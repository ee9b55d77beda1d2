#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Times the way from the process's start to its first frame on screen, phase by phase, for
// --startup-times. Each phase lasts from the mark before it; the first from main's start.
class StartupClock {
public:
    struct Phase {
        std::string Name;
        double Milliseconds = 0.0;
    };

    // Made at main's start. What came before (loading the program and its libraries, static
    // constructors) runs on one thread that never waits, so the process's CPU time so far stands
    // for it.
    StartupClock();

    // Ends the phase running now under this name.
    void Mark(std::string_view phase);
    // Ends the last phase and, when a report was asked for, writes it as one line.
    void Finish(std::string_view lastPhase);
    void ReportTo(std::ostream* out) { report_ = out; }

    // From the process's start to the last mark, before main included.
    double TotalMilliseconds() const;
    const std::vector<Phase>& Phases() const { return phases_; }
    // "first frame 312.0 ms after start: before main 8.1, save store 3.0, ... (ms)"
    std::string Report() const;

private:
    std::chrono::steady_clock::time_point last_;
    std::vector<Phase> phases_;
    std::ostream* report_ = nullptr;
};
