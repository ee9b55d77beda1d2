/*
 * Loads a JSON file whole into memory and parses it, reporting the failures it detects as a
 * ContentError that starts with the caller's shown name. Read checks the path and the stream and
 * passes the text to Parse, which turns the parser's byte offset into a line and column.
 */
#include "platform/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/ContentError.h"

namespace engine {

namespace {

struct TextPosition {
    std::size_t Line = 1;
    std::size_t Column = 1;
};

// nlohmann reports the byte it stopped at; lines and columns are what an editor shows.
TextPosition PositionOf(std::string_view text, std::size_t byte) {
    TextPosition position;
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.Line;
            position.Column = 1;
        } else {
            ++position.Column;
        }
    }
    return position;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." keeps
// only the part after the position, which we report ourselves.
std::string Reason(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    const std::size_t column = what.find("column ");
    // Searching from "column " skips any earlier colon; if none follows, the whole message is
    // kept.
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

} // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::error_code code;
    // With an error_code the query does not throw a filesystem error of its own, so a failed query
    // also ends as a ContentError.
    if (!std::filesystem::exists(file, code))
        throw ContentError(shownName + ": file not found");
    if (!std::filesystem::is_regular_file(file, code))
        throw ContentError(shownName + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(shownName + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw ContentError(shownName + ": cannot read the file");
    return Parse(text.str(), shownName);
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& shownName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const TextPosition at = PositionOf(text, error.byte);
        throw ContentError(shownName + ":" + std::to_string(at.Line) + ":" +
                           std::to_string(at.Column) + ": malformed JSON: " + Reason(error));
    }
}

} // namespace engine
