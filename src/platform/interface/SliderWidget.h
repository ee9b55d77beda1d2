#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class ImageWidget;

// A bar showing a value from 0 to 1. It draws nothing itself: its Fill image (usually a
// child) gets the value as its fill amount.
class SliderWidget : public Component {
public:
    Ref<ImageWidget> Fill;

    static void Describe(FieldList<SliderWidget>& fields);

    float Value() const;
    // Clamped to 0..1.
    void SetValue(float value);

protected:
    void Awake() override;

private:
    void ShowValue() const;

    float value_ = 0.0f;
};

} // namespace engine
