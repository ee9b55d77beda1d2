/*
 * Turns the widget's text into coloured runs and caches them. Runs rebuilds the list only when
 * Text or RichText differ from the values it was last built from, and Visible goes through the
 * same cache.
 */
#include "platform/interface/TextWidget.h"

#include "platform/content/FieldList.h"

namespace engine {

void TextWidget::Describe(FieldList<TextWidget>& fields) {
    fields.Add("Text", &TextWidget::Text);
    fields.Add("FontSize", &TextWidget::FontSize);
    fields.Add("Colour", &TextWidget::Colour);
    fields.Enum(
        "Align", &TextWidget::Align,
        {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    fields.Enum("VerticalAlign", &TextWidget::VerticalAlign,
                {{"Top", TextVerticalAlign::Top},
                 {"Middle", TextVerticalAlign::Middle},
                 {"Bottom", TextVerticalAlign::Bottom}});
    fields.Add("RichText", &TextWidget::RichText);
}

const std::vector<TextRun>& TextWidget::Runs() const {
    if (parsed_ && parsedText_ == Text && parsedRich_ == RichText)
        return runs_;
    // Into the old runs and strings: tips and money change texts while the game runs.
    if (RichText) {
        // Qualified because the bool member RichText hides the class of that name here.
        engine::RichText::Parse(Text, runs_);
    } else if (Text.empty()) {
        runs_.clear();
    } else {
        runs_.resize(1);
        runs_[0].Text.assign(Text);
        runs_[0].OwnColour = false;
        runs_[0].Colour = glm::vec4(1.0f);
    }
    // Recorded after the rebuild as the key for the next call. Colour is not part of it, since
    // RunColour looks it up when asked.
    parsedText_ = Text;
    parsedRich_ = RichText;
    parsed_ = true;
    return runs_;
}

glm::vec4 TextWidget::RunColour(const TextRun& run) const {
    return run.OwnColour ? run.Colour : Colour;
}

std::string TextWidget::Visible() const {
    return engine::RichText::Visible(Runs());
}

} // namespace engine
