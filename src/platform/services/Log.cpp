/*
 * Sends each line to the installed sink, or to stderr when there is none. A LogCapture installs a
 * sink that stores lines, and hands the previous one back when destroyed.
 */
#include "platform/services/Log.h"

#include <cstdio>

namespace engine {

Log::Sink Log::sink_;

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(sink_);
    sink_ = std::move(sink);
    return previous;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (sink_) {
        sink_(level, message);
        return;
    }
    const char* tag = level == LogLevel::Error ? "error" : "info";
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so nested captures must end in reverse order of
    // creation.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Errors() const {
    return TextsAt(LogLevel::Error);
}

std::vector<std::string> LogCapture::Infos() const {
    return TextsAt(LogLevel::Info);
}

std::vector<std::string> LogCapture::TextsAt(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (line.Level == level)
            out.push_back(line.Text);
    return out;
}

} // namespace engine
