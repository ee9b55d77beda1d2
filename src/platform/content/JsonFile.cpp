#include "platform/content/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/content/ContentError.h"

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
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// nlohmann keeps the last of two equal keys silently; a designer's slip must not pass unseen.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& shownName) : shownName_(shownName) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames_.push_back(Frame{event == Event::object_start, {}, {}, {}});
            break;
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            break;
        case Event::key:
            Key(parsed.get<std::string>());
            break;
        case Event::value:
            if (!frames_.empty() && frames_.back().IsObject && frames_.back().LastKey == "name" &&
                parsed.is_string())
                frames_.back().Name = parsed.get<std::string>();
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool IsObject;
        std::vector<std::string> Keys; // objects hold few keys: a list beats a tree
        std::string LastKey;
        std::string Name;
    };

    void Key(const std::string& key) {
        Frame& frame = frames_.back();
        frame.LastKey = key;
        if (std::find(frame.Keys.begin(), frame.Keys.end(), key) == frame.Keys.end()) {
            frame.Keys.push_back(key);
            return;
        }
        std::string path;
        for (const Frame& outer : frames_)
            if (!outer.Name.empty())
                path += (path.empty() ? "" : "/") + outer.Name;
        throw ContentError(shownName_ + ": " +
                           (path.empty() ? std::string("an object") : "object \"" + path + "\"") +
                           ": key \"" + key + "\" appears twice");
    }

    const std::string& shownName_;
    std::vector<Frame> frames_;
};

} // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::error_code code;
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
        return nlohmann::json::parse(text.begin(), text.end(), DuplicateKeyCheck(shownName));
    } catch (const nlohmann::json::parse_error& error) {
        const TextPosition at = PositionOf(text, error.byte);
        throw ContentError(shownName + ":" + std::to_string(at.Line) + ":" +
                           std::to_string(at.Column) + ": malformed JSON: " + Reason(error));
    }
}

} // namespace engine
