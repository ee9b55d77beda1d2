#pragma once

#include <cstdint>

#include "core/BaseItemData.h"
#include "core/MoneyAmount.h"

// The player's progress in memory between start and quit; the single source of truth once
// LoadData has run.
class DataContral {
public:
    DataContral() = delete;

    // Held exactly; stored both as the float "Money" older builds read and as its exact words.
    static MoneyAmount Money;
    static bool ShowTutorial;
    static int WorldUnlockLv;
    static int CurrentAreaIndex;
    static int IncomeLV;
    static int NumLV;
    static int SpeedLV;
    static BaseItemData IncomeItemData;
    static BaseItemData NumItemData;
    static BaseItemData SpeedItemData;
    static int CreatHouseNum;
    static int NewHouseLV;
    static int MergeNum;
    // Income earned while away and not collected yet ("AwayMoney").
    static MoneyAmount AwayMoney;
    // The calendar clock at the last save, seconds since 1970; 0 for never ("SaveClock").
    static std::int64_t SaveClock;
    // Real time played, over every run ("PlaySeconds", whole seconds).
    static double PlaySeconds;

    // Every field from the save store, a missing key giving its default.
    static void LoadData();
    // One more of a count (merges, bought houses, reveals), staying at the largest int.
    static void CountUp(int& counter);
    // The progress keys, landing together (or within the caller's batch).
    static void SaveData();
};
