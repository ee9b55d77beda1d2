#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

// The loading screen over the game's first second: its label steps through "LOADING",
// "LOADING.", "LOADING..", "LOADING..." once more than 0.3 s of game time have gathered (the
// excess is dropped), and the panel closes itself after the time given to Show.
class LoadPanel : public BasePanel {
public:
    engine::Ref<engine::TextWidget> text; // "Image/Text"
    float value = 0.0f;                   // seconds since the label last changed
    int num = 0;                          // label changes so far

    static void Describe(engine::FieldList<LoadPanel>& fields);

    using BasePanel::Show;
    // Closes the panel through the panel registry time seconds of game time from now.
    void Show(float time);
    void Change();

protected:
    void Awake() override;
    void Update(float deltaTime) override;
};
