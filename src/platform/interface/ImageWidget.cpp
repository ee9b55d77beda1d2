/*
 * Stores an image's colour, picture and fill, limiting the fill on both write and read.
 */
#include "platform/interface/ImageWidget.h"

#include "platform/content/FieldList.h"

#include <algorithm>

namespace engine {

void ImageWidget::Describe(FieldList<ImageWidget>& fields) {
    fields.Add("Colour", &ImageWidget::Colour);
    fields.Add("Picture", &ImageWidget::Picture);
    // Bound to the raw member, a loaded value bypasses SetFillAmount; the clamp in FillAmount
    // covers that.
    fields.Add("FillAmount", &ImageWidget::fillAmount_);
}

float ImageWidget::FillAmount() const {
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void ImageWidget::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
