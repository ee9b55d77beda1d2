/*
 * Turns SIGINT and SIGTERM into a flag that the host polls, so a signal ends the loop between
 * frames.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnQuitSignal(int) {
    requested = 1;
}

} // namespace

void QuitSignals::Install() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignals::Requested() {
    return requested != 0;
}

void QuitSignals::Clear() {
    requested = 0;
}
