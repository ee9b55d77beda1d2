#pragma once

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

    // Every field from the save store, a missing key giving its default.
    static void LoadData();
    // One more of a count (merges, bought houses, reveals), staying at the largest int.
    static void CountUp(int& counter);
    // The ten progress keys, landing together (or within the caller's batch).
    static void SaveData();
};
