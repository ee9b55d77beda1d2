/*
 * Checks how colour tags in a string become coloured runs, and how a text widget picks the colour
 * and the visible text from those runs. The first test compares whole run lists from the parser,
 * through both of its overloads; the second changes a widget's fields directly and reads the
 * derived values again, with no refresh call in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interface/RichText.h"
#include "platform/interface/TextWidget.h"

using namespace engine;

namespace {

// The blue part is the tag's hexadecimal 0C, which is 12 out of 255.
const glm::vec4 kGreen(0.0f, 1.0f, 12.0f / 255.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// The false flag marks a run without a colour of its own; a widget draws such a run in its own
// colour, not in this white.
TextRun Plain(std::string text) {
    return {std::move(text), false, glm::vec4(1.0f)};
}

TextRun Tinted(std::string text, glm::vec4 colour) {
    return {std::move(text), true, colour};
}

struct ParseCase {
    const char* Text;
    std::vector<TextRun> Runs;
};

} // namespace

TEST(InterfaceRichText, ColourTagsBecomeRunsAndMalformedTagsStayText) {
    // A closing tag returns to the enclosing colour, so "c" is red again after the blue "b".
    // Neighbouring text of one colour is joined, a tag pair with nothing inside leaves no run, and
    // an eight-digit colour ends in alpha: 80 gives 128 / 255.
    const ParseCase cases[] = {
        {"", {}},
        {"plain", {Plain("plain")}},
        {"<color=#00FF0C>Increase the Profits</color> of surrounding buildings by  "
         "<color=#00FF0C>20% </color>",
         {Tinted("Increase the Profits", kGreen), Plain(" of surrounding buildings by  "),
          Tinted("20% ", kGreen)}},
        {"<color=#ff0000>a<color=#0000FF>b</color>c</color>d",
         {Tinted("a", kRed), Tinted("b", kBlue), Tinted("c", kRed), Plain("d")}},
        {"<color=#FF000080>half</color>", {Tinted("half", {1, 0, 0, 128.0f / 255.0f})}},
        {"<color=#FF0000><color=#FF0000>same</color></color>", {Tinted("same", kRed)}},
        {"<color=#FF0000></color>", {}},
        // Malformed or unpaired tags are shown as written.
        {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        {"<color=#FF00>x</color>", {Plain("<color=#FF00>x</color>")}},
        {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
        {"<color=#FF0000>never closed", {Plain("<color=#FF0000>never closed")}},
        {"stray</color> close", {Plain("stray</color> close")}},
        {"<color=#FF0000>a</color></color>", {Tinted("a", kRed), Plain("</color>")}},
        {"<color=#FF0000", {Plain("<color=#FF0000")}},
        {"1 < 2 <b>bold</b>", {Plain("1 < 2 <b>bold</b>")}},
    };
    // Parsed fresh, and into the runs the case before left (longest case first for the reuse).
    std::vector<TextRun> reused = RichText::Parse(cases[2].Text);
    for (const ParseCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.Text), c.Runs) << c.Text;
        // The first case is empty, so the runs already in the vector have to be removed, not just
        // overwritten.
        RichText::Parse(c.Text, reused);
        EXPECT_EQ(reused, c.Runs) << "into old runs: " << c.Text;
    }
}

TEST(InterfaceRichText, TextWidgetRunsFollowItsTextColourAndRichFlag) {
    TextWidget text;
    text.Colour = {0.5f, 0.5f, 0.5f, 1.0f};
    text.Text = "<color=#FF0000>a</color>b";
    ASSERT_EQ(text.Runs().size(), 2u);
    // The tag's colour wins over the widget's; the untagged "b" takes the widget's grey.
    EXPECT_EQ(text.RunColour(text.Runs()[0]), kRed);
    EXPECT_EQ(text.RunColour(text.Runs()[1]), text.Colour);
    EXPECT_EQ(text.Visible(), "ab");

    text.Text = "changed";
    EXPECT_EQ(text.Visible(), "changed");
    text.Text = "<color=#FF0000>a</color>";
    text.RichText = false;
    // With the flag off the tags are ordinary characters, and the whole string is a single run in
    // the widget's colour.
    EXPECT_EQ(text.Visible(), "<color=#FF0000>a</color>");
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.RunColour(text.Runs()[0]), text.Colour);
}
