#pragma once

#include <cstdint>
#include <string>

// Event ids of the bus. The values are fixed; most ids are reserved and never announced.
enum class Events : std::int32_t {
    None = 0,
    RecordEvent = 1,
    OnSceneInit = 2,
    OnAppPause = 3,
    OnAppAwake = 4,
    OnAppQuit = 5,
    OnMeshChange = 6,
    OnPassingSecond = 7,
    OnTouchStart = 8,
    OnTouch = 9,
    OnTouchEnd = 10,
    OnTutorial = 11,
    OnTutorialFinish = 12,
    OnRefreshTaskUI = 13,
    OnCoinAnim = 14,
    OnNewActivateSkin = 15,
    OnCityActive = 16,
    OnAccelerate = 17,
    OnMoneyChange = 18,
    OnCamDistanceChange = 19,
    OnLvAdd = 20,
    OnFinishRewardVideo = 21,
    OnRewardVideoReady = 22,
    ChangeLanguage = 23,
};

// The enumerator's own name ("OnMoneyChange"); the number as text for a value outside the list.
std::string EventName(Events evt);
