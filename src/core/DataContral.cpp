/*
 * Keeps the player's progress in static fields, fills them from the save store and writes them
 * back. LoadData must run before the fields are used: until then they are zero, which is below the
 * lowest valid track level. Loaded numbers are checked on the way in, and a bad one is logged and
 * replaced by its default, so the rest of the progress survives. The three item objects hold no
 * level of their own; they read and write the level fields here.
 */
#include "core/DataContral.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/SaveKeys.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using engine::SaveStore;

float DataContral::Money = 0;
bool DataContral::ShowTutorial = false;
int DataContral::WorldUnlockLv = 0;
int DataContral::CurrentAreaIndex = 0;
int DataContral::IncomeLV = 0;
int DataContral::NumLV = 0;
int DataContral::SpeedLV = 0;
// The constexpr constructor makes these ready before any dynamic initialisation runs.
BaseItemData DataContral::IncomeItemData{BaseItemData::IncomeID};
BaseItemData DataContral::NumItemData{BaseItemData::NumID};
BaseItemData DataContral::SpeedItemData{BaseItemData::SpeedID};
int DataContral::CreatHouseNum = 0;
int DataContral::NewHouseLV = 0;
int DataContral::MergeNum = 0;

namespace {

void ReportBadValue(std::string_view key, const std::string& value, const std::string& fallback) {
    engine::Log::Error("Save store key \"" + std::string(key) + "\": " + value +
                       " is not a value the game can reach; using " + fallback);
}

// Counts and levels only grow from their defaults, so anything below `least` is damage.
int LoadAtLeast(std::string_view key, int fallback, int least) {
    // Only the lower bound is checked. A stored IncomeLV of 0 with a least of 1 is reported and
    // the default returned; a very large level passes.
    const int value = SaveStore::LoadInt(key, fallback);
    if (value >= least)
        return value;
    ReportBadValue(key, std::to_string(value), std::to_string(fallback));
    return fallback;
}

float LoadFiniteMoney() {
    const float value = SaveStore::LoadFloat(SaveKeys::Money, SaveKeys::DefaultMoney);
    // With NaN every price comparison would be false and nothing could be bought; with positive
    // infinity every finite price would be affordable. A negative finite amount is kept as it is.
    if (std::isfinite(value))
        return value;
    ReportBadValue(SaveKeys::Money, std::to_string(value),
                   std::to_string(static_cast<int>(SaveKeys::DefaultMoney)));
    return SaveKeys::DefaultMoney;
}

} // namespace

void DataContral::LoadData() {
    Money = LoadFiniteMoney();
    ShowTutorial = SaveStore::LoadBool(SaveKeys::ShowTutorial, SaveKeys::DefaultShowTutorial);
    WorldUnlockLv = LoadAtLeast(SaveKeys::WorldUnlockLv, SaveKeys::DefaultWorldUnlockLv, 0);
    CurrentAreaIndex =
        LoadAtLeast(SaveKeys::CurrentAreaIndex, SaveKeys::DefaultCurrentAreaIndex, 0);
    // Track levels start at 1, because prices count lv - 1 steps: level 0 would cost less than the
    // starting price.
    IncomeLV = LoadAtLeast(SaveKeys::IncomeLV, SaveKeys::DefaultTrackLV, 1);
    NumLV = LoadAtLeast(SaveKeys::NumLV, SaveKeys::DefaultTrackLV, 1);
    SpeedLV = LoadAtLeast(SaveKeys::SpeedLV, SaveKeys::DefaultTrackLV, 1);
    // The ID is a public field; rebuilding the items makes sure each points at its own level
    // again.
    IncomeItemData = BaseItemData(BaseItemData::IncomeID);
    NumItemData = BaseItemData(BaseItemData::NumID);
    SpeedItemData = BaseItemData(BaseItemData::SpeedID);
    CreatHouseNum = LoadAtLeast(SaveKeys::CreatHouseNum, SaveKeys::DefaultCreatHouseNum, 0);
    NewHouseLV = LoadAtLeast(SaveKeys::NewHouseLV, SaveKeys::DefaultNewHouseLV, 1);
    MergeNum = LoadAtLeast(SaveKeys::MergeNum, SaveKeys::DefaultMergeNum, 0);
}

void DataContral::SaveData() {
    // Joins the game controller's batch when it runs inside one.
    SaveStore::Batch batch;
    SaveStore::SaveFloat(SaveKeys::Money, Money);
    SaveStore::SaveBool(SaveKeys::ShowTutorial, ShowTutorial);
    SaveStore::SaveInt(SaveKeys::WorldUnlockLv, WorldUnlockLv);
    SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, CurrentAreaIndex);
    SaveStore::SaveInt(SaveKeys::IncomeLV, IncomeLV);
    SaveStore::SaveInt(SaveKeys::NumLV, NumLV);
    SaveStore::SaveInt(SaveKeys::SpeedLV, SpeedLV);
    SaveStore::SaveInt(SaveKeys::CreatHouseNum, CreatHouseNum);
    SaveStore::SaveInt(SaveKeys::NewHouseLV, NewHouseLV);
    SaveStore::SaveInt(SaveKeys::MergeNum, MergeNum);
    // Closes the batch after the last key, so a new key has to be saved above this line.
    batch.Commit();
}
