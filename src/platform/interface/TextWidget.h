#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/interface/RichText.h"
#include "platform/scene/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A text drawn inside the element's rectangle (see InterfaceRect). The renderer draws Runs() in
// order on one line, or wrapped to the rectangle's width, at FontSize canvas units, each run in
// RunColour(run), placed by the two alignments. With RichText on, colour tags in Text become
// runs of their own colour; without it the text is shown as written.
class TextWidget : public Component {
public:
    std::string Text;
    float FontSize = 32.0f;
    glm::vec4 Colour{1.0f};
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    bool RichText = true;

    static void Describe(FieldList<TextWidget>& fields);

    // Parsed again whenever Text or RichText have changed since the last call.
    const std::vector<TextRun>& Runs() const;
    glm::vec4 RunColour(const TextRun& run) const;
    // The text as shown, tags removed.
    std::string Visible() const;

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

} // namespace engine
