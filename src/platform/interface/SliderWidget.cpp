/*
 * Holds a slider's value and hands it to the Fill image on Awake and after each SetValue.
 */
#include "platform/interface/SliderWidget.h"

#include <algorithm>

#include "platform/content/FieldList.h"
#include "platform/interface/ImageWidget.h"

namespace engine {

void SliderWidget::Describe(FieldList<SliderWidget>& fields) {
    fields.Add("Value", &SliderWidget::value_);
    fields.Add("Fill", &SliderWidget::Fill);
}

void SliderWidget::Awake() {
    ShowValue();
}

// Clamped on reading as well, because the "Value" field binds value_ directly and bypasses
// SetValue.
float SliderWidget::Value() const {
    return std::clamp(value_, 0.0f, 1.0f);
}

void SliderWidget::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    ShowValue();
}

void SliderWidget::ShowValue() const {
    if (ImageWidget* fill = Fill.Get())
        fill->SetFillAmount(Value());
}

} // namespace engine
