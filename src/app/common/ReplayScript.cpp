/*
 * Turns replay text into a list of moves, or throws a ReplayError at the first thing it cannot
 * accept. Load reads the whole file and hands it to Parse, which cuts it into lines, skips blanks
 * and remarks, and gives each other line to a LineReader. Parse also keeps the running sum of the
 * waits, which no single line can check.
 */
#include "app/common/ReplayScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/content/TextExcerpt.h"

namespace {

// Splits at spaces, tabs and carriage returns, so a Windows line end leaves no trace: "down 10
// 20\r" gives three words. The words are views into the line and last only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// The whole word must be the number: "12px" stops early and is refused. "inf" and "nan" do parse,
// so isfinite turns them away.
template <class T> bool Number(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    const auto [stop, code] = std::from_chars(word.data(), end, value);
    return code == std::errc() && stop == end && std::isfinite(value);
}

// Longer waits are surely mistakes, and their frame counts would not fit; so are waits that
// add up to more.
constexpr double kLongestWait = 86400.0;
constexpr std::int64_t kLongestWaitNanoseconds = 86400LL * 1000000000LL;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kAnyMove = "a move: down X Y, move X Y, up, key NAME or wait SECONDS";

// Reads one line and words its errors. It holds only views, so the source and text must outlive
// it.
class LineReader {
public:
    LineReader(std::string_view source, int line, std::string_view text)
        : source_(source), line_(line), text_(text) {}

    [[noreturn]] void Fail(std::string_view expected) const {
        std::string shown(text_);
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' '))
            shown.pop_back();
        FailWith(expected, "\"" + engine::TextExcerpt::Of(shown) + "\"");
    }

    [[noreturn]] void FailWith(std::string_view expected, std::string_view got) const {
        throw ReplayError(std::string(source_) + ":" + std::to_string(line_) + ": expected " +
                          std::string(expected) + ", got " + std::string(got));
    }

    ReplayMove Read() const {
        const std::vector<std::string_view> words = Words(text_);
        ReplayMove move;
        move.Line = line_;
        // There is a first word, because Parse skips blank lines before it makes a reader.
        const std::string_view verb = words[0];
        if (verb == "down" || verb == "move") {
            move.What = verb == "down" ? ReplayMove::Kind::Down : ReplayMove::Kind::Move;
            if (words.size() != 3 || !Number(words[1], move.Position.x) ||
                !Number(words[2], move.Position.y))
                Fail("\"" + std::string(verb) + " X Y\" with X and Y in screen pixels");
        } else if (verb == "up") {
            move.What = ReplayMove::Kind::Up;
            if (words.size() != 1)
                Fail("\"up\" alone");
        } else if (verb == "key") {
            move.What = ReplayMove::Kind::Key;
            // A wrong word count and an unknown name both end up as nullopt, so one message serves
            // both.
            const auto key = words.size() == 2 ? engine::KeyFromName(words[1]) : std::nullopt;
            if (!key)
                Fail("\"key NAME\" with a key name such as space, enter, escape, a, 1, f5, left");
            move.Pressed = *key;
        } else if (verb == "wait") {
            move.What = ReplayMove::Kind::Wait;
            double seconds = 0.0;
            if (words.size() != 2 || !Number(words[1], seconds) || seconds < 0.0)
                Fail("\"wait SECONDS\" with a number of seconds, 0 or more");
            // Checked before the conversion below, which keeps the nanoseconds far inside 64 bits.
            if (seconds > kLongestWait)
                Fail("\"wait SECONDS\" of at most 86400 seconds (a day)");
            move.Seconds = static_cast<float>(seconds);
            // Taken from the double, not from the float above: 0.1 gives 100000000, while the
            // float would give 100000001.
            move.Nanoseconds = std::llround(seconds * 1e9);
        } else {
            Fail(kAnyMove);
        }
        return move;
    }

private:
    std::string_view source_;
    int line_;
    std::string_view text_;
};

} // namespace

ReplayScript ReplayScript::Parse(std::string_view text, std::string_view source) {
    ReplayScript script;
    int lineNumber = 0;
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::int64_t waited = 0;
    // With <= the loop also runs once for an empty text, and once more after a final line feed, so
    // "up\n" counts two lines. A last line without a line feed ends at the text's size, and at
    // then passes it.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        // Leading blanks before '#' are allowed, but a remark after a move is not: "up # now"
        // fails as "up" with extra words.
        if (words.empty() || words[0].front() == '#')
            continue;
        const LineReader reader(source, lineNumber, line);
        script.Moves.push_back(reader.Read());
        // Moves other than waits add 0. Checking after each line keeps the sum under two days, so
        // it cannot overflow.
        waited += script.Moves.back().Nanoseconds;
        // Only a wait can raise the sum, and Read accepts a wait only with two words, so words[1]
        // exists. Waits of 50000 and 40000 seconds fail at the second one, with 90000.
        if (waited > kLongestWaitNanoseconds)
            reader.FailWith("waits that add up to at most 86400 seconds (a day)",
                            "\"" + engine::TextExcerpt::Of(words[0]) + " " +
                                engine::TextExcerpt::Of(words[1]) + "\", which brings them to " +
                                std::to_string(waited / 1000000000) + " seconds");
    }
    // A replay without moves is most likely the wrong file.
    if (script.Moves.empty())
        LineReader(source, lineNumber, "").FailWith(kAnyMove, "the end of the file");
    return script;
}

ReplayScript ReplayScript::Load(const std::filesystem::path& file) {
    std::error_code code;
    // Asked first because some platforms let a directory be opened as a stream. A missing path
    // gives false here and is reported by the open below.
    if (std::filesystem::is_directory(file, code))
        throw ReplayError(file.generic_string() + ": is a directory, not a replay file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ReplayError(file.generic_string() + ": cannot read the replay file");
    std::ostringstream text;
    text << in.rdbuf();
    // The moves keep no views into the text, so the temporary string may go when Parse returns.
    return Parse(text.str(), file.generic_string());
}
