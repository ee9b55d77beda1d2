/*
 * Parses the command line and the process environment, answers a parse error or a help request
 * with the usage text, and otherwise hands the run and its exit code to the headless host.
 */
#include <iostream>
#include <span>
#include <string>

#include "app/AppOptions.h"
#include "app/HeadlessHost.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = AppOptions::Parse(std::span<const char* const>(argv + 1, argc - 1),
                                           AppEnvironment::FromProcess(), error);
    if (!options) {
        std::cerr << "tidetown: " << error << "\n" << AppOptions::Usage();
        return HeadlessHost::BadInput;
    }
    if (options->Help) {
        std::cout << AppOptions::Usage();
        return HeadlessHost::Ok;
    }
    return HeadlessHost(*options, std::cout, std::cerr).Run();
}
