/*
 * Turns an event id into readable text by using its numeric value as an index into a table of
 * names.
 */
#include "core/Events.h"

#include <array>
#include <string_view>

namespace {

// The position is the id: index 18 holds "OnMoneyChange". A new id needs its name at the matching
// index and a larger array size.
constexpr std::array<std::string_view, 24> kNames = {
    "None",
    "RecordEvent",
    "OnSceneInit",
    "OnAppPause",
    "OnAppAwake",
    "OnAppQuit",
    "OnMeshChange",
    "OnPassingSecond",
    "OnTouchStart",
    "OnTouch",
    "OnTouchEnd",
    "OnTutorial",
    "OnTutorialFinish",
    "OnRefreshTaskUI",
    "OnCoinAnim",
    "OnNewActivateSkin",
    "OnCityActive",
    "OnAccelerate",
    "OnMoneyChange",
    "OnCamDistanceChange",
    "OnLvAdd",
    "OnFinishRewardVideo",
    "OnRewardVideoReady",
    "ChangeLanguage",
};

} // namespace

std::string EventName(Events evt) {
    const auto value = static_cast<std::int32_t>(evt);
    // Ids 0 to 23 are looked up; 24 or -1 falls through and comes back as "24" or "-1".
    if (value >= 0 && static_cast<std::size_t>(value) < kNames.size())
        return std::string(kNames[static_cast<std::size_t>(value)]);
    // Any number converts to Events; name it by value rather than fail.
    return std::to_string(value);
}
