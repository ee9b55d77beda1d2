#include "platform/content/JsonFile.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"
#include "platform/content/TextExcerpt.h"

namespace engine {

namespace {

using nlohmann::json;

struct TextPosition {
    std::size_t Line = 1;
    std::size_t Column = 1;
};

// The parser reports the byte it stopped at; lines and columns are what an editor shows.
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

std::string At(const std::string& shownName, std::string_view text, std::size_t byte) {
    const TextPosition at = PositionOf(text, byte);
    return shownName + ":" + std::to_string(at.Line) + ":" + std::to_string(at.Column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." keeps
// only the part after the position, which we report ourselves. The token it quotes may be a
// whole megabyte of the file, so it is cut short.
std::string Reason(const json::exception& error) {
    const std::string what = error.what();
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    if (const std::size_t read = reason.find("last read: '"); read != std::string::npos) {
        const std::size_t start = read + 12;
        // Searched from the back, because the quoted token may hold apostrophes of its own.
        const std::size_t end = reason.rfind('\'');
        if (end != std::string::npos && end > start)
            reason = reason.substr(0, start) + TextExcerpt::Of(reason.substr(start, end - start)) +
                     reason.substr(end);
    }
    return reason;
}

// The byte where the brackets first nest deeper than the limit; strings are skipped.
std::size_t DepthBreach(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is stepped over, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The result counts from 1, as PositionOf expects: with a limit of 2, "[[[" gives 3.
            if (++depth > limit)
                return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned
            // depth.
            --depth;
        }
    }
    return text.size();
}

// Builds the document without recursion and refuses what the plain parser lets through: a key
// given twice in one object (it keeps the last silently), numbers beyond a double, and nesting
// deep enough to overflow the stack of whoever walks the document later.
class DocumentBuilder {
public:
    // Both the text and the name are held without copying and must outlive the builder.
    DocumentBuilder(std::string_view text, const std::string& shownName)
        : text_(text), shownName_(shownName) {}

    json Take() { return std::move(root_); }

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(json::number_integer_t value) { return Value(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Value(value); }
    bool binary(json::binary_t& value) { return Value(json::binary(std::move(value))); }

    bool string(json::string_t& value) {
        // An object's "name" is remembered for Duplicate. Strings inside an array are left out, as
        // the innermost frame is then the array.
        if (!frames_.empty() && frames_.back().Value->is_object() && lastKey_ == "name")
            frames_.back().Name = value;
        return Value(std::move(value));
    }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& key) {
        json& object = *frames_.back().Value;
        if (object.contains(key))
            Duplicate(key);
        lastKey_ = key;
        // This creates the member as null and keeps its address for the value that follows. The
        // address holds because nothing else is added to the object before that value arrives.
        slot_ = &object[key];
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const json::exception& error) {
        if (error.id == 406) // out_of_range.406: a number that does not fit a double
            throw ContentError(At(shownName_, text_, byte) + ": the number " +
                               TextExcerpt::Of(LastToken(byte)) +
                               " is too large (numbers stay within about 1.8e308)");
        throw ContentError(At(shownName_, text_, byte) + ": malformed JSON: " + Reason(error));
    }

private:
    // Value points into the tree under root_. Growing an array may move its elements, but an array
    // grows only while it is the innermost frame, when no open frame points at one of them.
    struct Frame {
        json* Value;
        std::string Name; // of an object, for messages
    };

    // Where the next value goes.
    json* Slot() {
        if (frames_.empty())
            return &root_;
        json& outer = *frames_.back().Value;
        if (outer.is_array())
            return &outer.emplace_back();
        return slot_;
    }

    template <class V> bool Value(V&& value) {
        *Slot() = std::forward<V>(value);
        return true;
    }

    bool Open(json empty) {
        // 256 containers may be open; the 257th is refused. The opening callbacks carry no byte
        // position, so DepthBreach scans the text again to find it.
        if (frames_.size() >= JsonFile::MaxDepth)
            throw ContentError(At(shownName_, text_, DepthBreach(text_, JsonFile::MaxDepth)) +
                               ": nested deeper than " + std::to_string(JsonFile::MaxDepth) +
                               " levels of [ and {");
        // Taken before the push, since Slot looks at the innermost frame, which must still be the
        // parent.
        json* slot = Slot();
        *slot = std::move(empty);
        frames_.push_back(Frame{slot, {}});
        lastKey_.clear();
        return true;
    }

    bool Close() {
        frames_.pop_back();
        lastKey_.clear();
        return true;
    }

    // Walks back from the end of the number over characters a number can hold: for "[1e999]" and
    // byte 6 it returns "1e999".
    std::string LastToken(std::size_t byte) const {
        const std::size_t end = std::min(byte, text_.size());
        std::size_t start = end;
        while (start > 0 &&
               std::string_view("0123456789+-.eE").find(text_[start - 1]) != std::string_view::npos)
            --start;
        return std::string(text_.substr(start, end - start));
    }

    // Joins the names of the open objects, skipping unnamed frames such as arrays: a repeated "x"
    // in "Cube" under "Map" is reported for object "Map/Cube". A name counts only if it was read
    // before the repeated key.
    [[noreturn]] void Duplicate(const std::string& key) const {
        std::string path;
        for (const Frame& outer : frames_)
            if (!outer.Name.empty())
                path += (path.empty() ? "" : "/") + outer.Name;
        throw ContentError(
            shownName_ + ": " +
            (path.empty() ? std::string("an object") : "object \"" + TextExcerpt::Of(path) + "\"") +
            ": key \"" + TextExcerpt::Of(key) + "\" appears twice");
    }

    std::string_view text_;
    const std::string& shownName_;
    json root_;
    std::vector<Frame> frames_;
    json* slot_ = nullptr; // the member the last key made
    std::string lastKey_;
};

} // namespace

json JsonFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::string error;
    const std::optional<std::string> text = ContentFile::Read(file, error);
    if (!text)
        throw ContentError(shownName + ": " + error);
    return Parse(*text, shownName);
}

json JsonFile::Parse(std::string_view text, const std::string& shownName) {
    DocumentBuilder builder(text, shownName);
    // The returned flag can be ignored: the callbacks either return true or throw.
    json::sax_parse(text.begin(), text.end(), &builder);
    return builder.Take();
}

} // namespace engine
