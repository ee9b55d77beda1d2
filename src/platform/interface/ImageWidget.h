#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

namespace engine {

// A filled rectangle over the element's rectangle (see InterfaceRect): Colour, tinting Picture
// when one is named (a content path of an image; empty: a plain colour). FillAmount() of the
// rectangle's width is drawn, from the left edge.
class ImageWidget : public Component {
public:
    glm::vec4 Colour{1.0f};
    std::string Picture;

    static void Describe(FieldList<ImageWidget>& fields);

    // Always within 0..1, whatever was stored.
    float FillAmount() const;
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
