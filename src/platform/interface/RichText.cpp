/*
 * Turns text with colour tags into runs of one colour each. Tokenize cuts the text into literals
 * and well-formed tags, MatchTags marks the tags that have a partner, and Parse then walks the
 * tokens with a stack of colours, handing visible text to Append. Tokens are views into the
 * caller's text, so that text must stay unchanged until Parse returns and must not lie in the runs
 * being refilled.
 */
#include "platform/interface/RichText.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

enum class TokenKind { Literal, Open, Close };

struct Token {
    TokenKind Kind = TokenKind::Literal;
    std::string_view Text;
    glm::vec4 Colour{1.0f};
    bool Matched = false;
};

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

std::optional<glm::vec4> HexColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Six digits leave alpha at 1. For example FF8000 gives 255/255 = 1, 128/255 or about 0.502,
    // and 0.
    glm::vec4 colour(1.0f);
    for (std::size_t channel = 0; channel * 2 < hex.size(); ++channel) {
        const int high = HexDigit(hex[channel * 2]);
        const int low = HexDigit(hex[channel * 2 + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        colour[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return colour;
}

// An opening tag at the start of text, with its length.
std::optional<Token> OpenTagAt(std::string_view text) {
    if (text.substr(0, kOpen.size()) != kOpen)
        return std::nullopt;
    // Everything up to the first '>' must be valid hex, or the '<' is treated as ordinary text.
    const std::size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::optional<glm::vec4> colour =
        HexColour(text.substr(kOpen.size(), end - kOpen.size()));
    if (!colour)
        return std::nullopt;
    return Token{TokenKind::Open, text.substr(0, end + 1), *colour};
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t literalStart = 0;
    std::size_t at = 0;
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart)
            tokens.push_back({TokenKind::Literal, text.substr(literalStart, end - literalStart)});
    };
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        std::optional<Token> tag;
        if (rest.substr(0, kClose.size()) == kClose)
            tag = Token{TokenKind::Close, rest.substr(0, kClose.size())};
        else if (rest.front() == '<')
            tag = OpenTagAt(rest);
        if (!tag) {
            // literalStart stays put, so a stray '<' remains inside the surrounding literal: "a<b"
            // comes out as one token.
            ++at;
            continue;
        }
        flushLiteral(at);
        tokens.push_back(*tag);
        at += tag->Text.size();
        literalStart = at;
    }
    flushLiteral(text.size());
}

// Pairs each closing tag with the latest open one; the rest stay unmatched.
void MatchTags(std::vector<Token>& tokens, std::vector<std::size_t>& open) {
    // In "<color=#FF0000>a<color=#00FF00>b</color>" the closing tag pairs with the green one, and
    // the red tag stays unmatched and is shown. A closing tag with nothing open is left unmatched
    // too.
    open.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind == TokenKind::Open) {
            open.push_back(i);
        } else if (tokens[i].Kind == TokenKind::Close && !open.empty()) {
            tokens[open.back()].Matched = true;
            tokens[i].Matched = true;
            open.pop_back();
        }
    }
}

// Runs up to used are this parse's; those past it are old ones kept for their strings' storage.
void Append(std::vector<TextRun>& runs, std::size_t& used, std::string_view text,
            const std::vector<glm::vec4>& colours) {
    if (text.empty())
        return;
    const bool own = !colours.empty();
    const glm::vec4 colour = own ? colours.back() : glm::vec4(1.0f);
    // Joins text onto the previous run when it would be drawn alike, so "a</color>b", three
    // tokens, gives a single run. Colour is compared only for runs with their own.
    if (used > 0 && runs[used - 1].OwnColour == own && (!own || runs[used - 1].Colour == colour)) {
        runs[used - 1].Text += text;
        return;
    }
    if (used == runs.size())
        runs.emplace_back();
    // A reused run still holds old values, so all three fields are set.
    TextRun& run = runs[used++];
    run.Text.assign(text);
    run.OwnColour = own;
    run.Colour = colour;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Parse(text, runs);
    return runs;
}

void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) {
    // Kept between calls so a text that changes while the game runs parses without allocating.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<std::size_t> open;
    thread_local std::vector<glm::vec4> colours;
    Tokenize(text, tokens);
    MatchTags(tokens, open);
    colours.clear();
    std::size_t used = 0;
    for (const Token& token : tokens) {
        // Only matched tags reach the stack, and each matched closing tag follows its opening one,
        // so pop_back never meets an empty stack.
        if (token.Kind == TokenKind::Literal || !token.Matched)
            Append(runs, used, token.Text, colours);
        else if (token.Kind == TokenKind::Open)
            colours.push_back(token.Colour);
        else
            colours.pop_back();
    }
    // Drops runs left over from a longer earlier result; empty text leaves none.
    runs.resize(used);
}

std::string RichText::Visible(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs)
        out += run.Text;
    return out;
}

} // namespace engine
