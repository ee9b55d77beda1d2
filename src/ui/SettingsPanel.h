#pragma once

#include <array>

#include "core/GameSettings.h"
#include "platform/content/FieldListFwd.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/ImageWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

// The settings, opened by the gear on the heads-up line: Sound, Music and Vibration switches
// that save at once, and a "How to play" page of the rules with the game's pictures. Closed by
// its Close button, a press on the shade around it, Escape on a desktop or the browser's back
// gesture (both arrive as Escape). It pauses nothing: the game runs on behind it.
class SettingsPanel : public BasePanel {
public:
    static constexpr const char* OnColour = "#4DBF5C";
    static constexpr const char* OffColour = "#9AA5B1";

    // "Settings/Sound/Toggle", "Settings/Music/Toggle", "Settings/Vibration/Toggle": each a
    // button with an image that shows the state and a "Text" child saying "On" or "Off".
    std::array<engine::Ref<engine::ButtonWidget>, 3> Toggles;
    engine::Ref<engine::GameObject> Settings; // "Card/Settings": the switches' page
    engine::Ref<engine::GameObject> Rules;    // "Card/Rules": the rules' page

    static void Describe(engine::FieldList<SettingsPanel>& fields);

    void Init() override;
    void Flip(GameSettings::Switch which);
    void ShowRules(bool show);
    bool ShowingRules() const;
    // Shows each switch as the store holds it.
    void Refresh();

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Leave(); // through the root, which forgets and destroys it
    void OnPress(const char* path, std::function<void()> handler);

    bool claimsBack_ = false;
};
