#pragma once

#include <string>

#include "platform/content/FieldListFwd.h"
#include "platform/interface/ButtonWidget.h"
#include "platform/interface/TextWidget.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

// The end of the map: opened when the last plot of the last island has been bought, it says the
// town is complete and shows the player's own figures (houses bought, merges, the highest level
// reached, time played). Play goes on behind it; its button closes it.
class TownPanel : public BasePanel {
public:
    engine::Ref<engine::TextWidget> Houses;   // "Card/Figures/Houses/Value"
    engine::Ref<engine::TextWidget> Merges;   // "Card/Figures/Merges/Value"
    engine::Ref<engine::TextWidget> Level;    // "Card/Figures/Level/Value"
    engine::Ref<engine::TextWidget> Played;   // "Card/Figures/Played/Value"
    engine::Ref<engine::ButtonWidget> PlayOn; // "Card/PlayOn"

    static void Describe(engine::FieldList<TownPanel>& fields);

    // Fills in the figures and binds the button.
    void Init() override;
    void PlayOnCB();

    // Time played as a player reads it: "45 s", "12 min", "3 h 05 min".
    static std::string PlayedText(double seconds);

protected:
    void Awake() override;
};
