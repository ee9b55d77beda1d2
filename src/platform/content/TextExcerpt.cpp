/*
 * Makes one left-to-right pass over the input: Of decides at each position whether to copy, escape
 * or print hex, and asks SequenceLength whether a high byte opens a valid UTF-8 sequence. An
 * invalid byte is consumed alone and scanning resumes at the next one, so good text after it still
 * comes through.
 */
#include "platform/content/TextExcerpt.h"

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence starting at text[at], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned int code = 0;
    // C0 and C1 could only start overlong forms, and F5 upward would pass U+10FFFF, so none of
    // them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    // E0 80 80 decodes to 0, which needs one byte and not three, so it is rejected; ED A0 80
    // decodes to D800, a surrogate.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

} // namespace

std::string TextExcerpt::Of(std::string_view text, std::size_t length) {
    std::string out;
    std::size_t shown = 0;
    std::size_t at = 0;
    // The limit counts source characters, not output: a newline uses up one but prints as two, a
    // bad byte prints as four.
    for (; at < text.size() && shown < length; ++shown) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            if (const std::size_t sequence = SequenceLength(text, at)) {
                out.append(text.substr(at, sequence));
                at += sequence;
            } else {
                AppendHex(out, byte);
                ++at;
            }
            continue;
        }
        ++at;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                AppendHex(out, byte);
            else
                out += static_cast<char>(byte);
        }
    }
    // Tests the position, not the count, so a text of exactly length characters gets no dots.
    if (at < text.size())
        out += "...";
    return out;
}

} // namespace engine
