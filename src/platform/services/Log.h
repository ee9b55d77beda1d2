#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// The debug log: information and error lines to stderr. Tests swap the sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);

private:
    static void Write(LogLevel level, std::string_view message);
    static Sink sink_;
};

// Captures every line logged while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
        bool operator==(const Line&) const = default;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> TextsAt(LogLevel level) const;

    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace engine
