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
};
