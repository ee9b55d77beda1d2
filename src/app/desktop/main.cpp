#include <iostream>
#include <span>
#include <string>

#include "app/common/AppOptions.h"
#include "app/common/QuitSignals.h"
#include "app/common/StartupClock.h"
#include "app/common/StartupSequence.h"
#include "app/desktop/WindowApp.h"
#include "app/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    StartupClock startup; // before all else: the start is timed from here
    // First, so a quit signal is never lost: from here on it ends the run with a save.
    QuitSignals::Install();
    std::string error;
    const auto options = AppOptions::Parse(std::span<const char* const>(argv + 1, argc - 1),
                                           AppEnvironment::FromProcess(), error);
    if (!options) {
        std::cerr << "tidetown: " << error << "\n" << AppOptions::Usage();
        return StartupSequence::BadInput;
    }
    if (options->Help) {
        std::cout << AppOptions::Usage();
        return StartupSequence::Ok;
    }
    if (options->Headless)
        return HeadlessHost(*options, std::cout, std::cerr).Run();
    if (options->StartupTimes)
        startup.ReportTo(&std::cout);
    return WindowApp(*options, std::cout, std::cerr, &startup).Run();
}
