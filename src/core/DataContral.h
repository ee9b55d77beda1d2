#pragma once

#include "core/BaseItemData.h"

// The player's progress in memory between start and quit; the single source of truth once
// LoadData has run.
class DataContral {
public:
    DataContral() = delete;

    static float Money;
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
    // The ten progress keys, landing together (or within the caller's batch).
    static void SaveData();
};
