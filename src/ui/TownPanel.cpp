/*
 * Fills the town-complete card with the player's figures and closes it through the UI root. Awake
 * looks up the labels and the button; Init then plays the sound, writes the texts once and
 * attaches the button, so the figures do not change while the card is open.
 */
#include "ui/TownPanel.h"

#include <cmath>
#include <cstdint>

#include "core/DataContral.h"
#include "core/GameContral.h"
#include "core/Sounds.h"
#include "platform/audio/AudioService.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Scene.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kHouses = "Card/Figures/Houses/Value";
constexpr const char* kMerges = "Card/Figures/Merges/Value";
constexpr const char* kLevel = "Card/Figures/Level/Value";
constexpr const char* kPlayed = "Card/Figures/Played/Value";
constexpr const char* kPlayOn = "Card/PlayOn";

// Null when either the child or its component is missing, which is why Init checks each reference
// before using it.
template <class T> T* TownChild(const engine::GameObject& object, const char* path) {
    const engine::GameObject* child = object.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void TownPanel::Describe(engine::FieldList<TownPanel>& fields) {
    for (const char* path : {kHouses, kMerges, kLevel, kPlayed, kPlayOn})
        fields.Binds(path);
}

void TownPanel::Awake() {
    Houses = TownChild<engine::TextWidget>(Object(), kHouses);
    Merges = TownChild<engine::TextWidget>(Object(), kMerges);
    Level = TownChild<engine::TextWidget>(Object(), kLevel);
    Played = TownChild<engine::TextWidget>(Object(), kPlayed);
    PlayOn = TownChild<engine::ButtonWidget>(Object(), kPlayOn);
}

void TownPanel::Init() {
    // A fanfare of its own, longer than a new island's: the whole town is built.
    GetScene().GetAudio().Play(Sounds::TownComplete);
    if (Houses)
        Houses->Text = std::to_string(DataContral::CreatHouseNum);
    if (Merges)
        Merges->Text = std::to_string(DataContral::MergeNum);
    // The level comes from the running game controller when there is one, otherwise from the value
    // in DataContral.
    if (Level)
        Level->Text = std::to_string(GameContral::Inst ? GameContral::Inst->HighestLevel()
                                                       : DataContral::NewHouseLV);
    if (Played)
        Played->Text = PlayedText(DataContral::PlaySeconds);
    if (PlayOn)
        PlayOn->AddPressHandler(*this, [this] { PlayOnCB(); });
}

void TownPanel::PlayOnCB() {
    if (UIRoot::Inst)
        UIRoot::Inst->Close<TownPanel>();
}

std::string TownPanel::PlayedText(double seconds) {
    // Drops the fraction and raises negative times to 0: 59.9 reads "59 s" and -3 reads "0 s".
    const auto whole = static_cast<std::int64_t>(std::max(0.0, std::floor(seconds)));
    if (whole < 60)
        return std::to_string(whole) + " s";
    const std::int64_t minutes = whole / 60;
    if (minutes < 60)
        return std::to_string(minutes) + " min";
    // Leftover seconds are dropped and minutes padded to two digits: 11100 s is 185 minutes, so 3
    // hours and a rest of 5, "3 h 05 min".
    const std::int64_t rest = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) +
           " min";
}
