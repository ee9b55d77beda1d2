#include "app/common/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnQuitSignal(int) {
    requested = 1;
}

} // namespace

// sigaction, not signal: some C libraries reset the handler after the first signal, and a
// second Ctrl-C would then kill the game before it saves.
void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Requested() {
    return requested != 0;
}

void QuitSignals::Clear() {
    requested = 0;
}
