#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real app as a child process, for the tests that start it whole. Its output (both streams)
// goes to a log file, truncated at the start.

// Starts the app with the given arguments; returns its process id, or -1 when it cannot start.
pid_t StartApp(std::vector<std::string> args, const std::filesystem::path& log);

// Waits for the process to end; returns its exit status, or -1 when it did not exit normally.
int WaitFor(pid_t pid);
