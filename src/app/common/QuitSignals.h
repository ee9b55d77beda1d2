#pragma once

// Turns SIGINT and SIGTERM into a flag the frame loop polls, so the quit notification runs on
// the main thread like every other notification.
class QuitSignals {
public:
    static void Install();
    static bool Requested();
    static void Clear();
};
