#include "core/DataContral.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveKeys.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using engine::SaveStore;

MoneyAmount DataContral::Money = 0;
bool DataContral::ShowTutorial = false;
int DataContral::WorldUnlockLv = 0;
int DataContral::CurrentAreaIndex = 0;
int DataContral::IncomeLV = 0;
int DataContral::NumLV = 0;
int DataContral::SpeedLV = 0;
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
    const int value = SaveStore::LoadInt(key, fallback);
    if (value >= least)
        return value;
    ReportBadValue(key, std::to_string(value), std::to_string(fallback));
    return fallback;
}

float LoadFiniteMoney() {
    const float value = SaveStore::LoadFloat(SaveKeys::Money, SaveKeys::DefaultMoney);
    if (std::isfinite(value))
        return value;
    ReportBadValue(SaveKeys::Money, std::to_string(value),
                   std::to_string(static_cast<int>(SaveKeys::DefaultMoney)));
    return SaveKeys::DefaultMoney;
}

// The exact words belong to the float beside them only while that float is the one they were
// saved with: an older build that changed the money since wrote the float alone.
MoneyAmount LoadMoney() {
    const float stored = LoadFiniteMoney();
    const std::vector<int> words = SaveStore::LoadIntArray(SaveKeys::MoneyExact, {});
    if (words.empty())
        return stored;
    MoneyAmount exact;
    if (!MoneyAmount::FromWords(words, exact)) {
        engine::Log::Error("Save store key \"" + std::string(SaveKeys::MoneyExact) + "\": " +
                           std::to_string(words.size()) + " words are not an amount; using \"" +
                           std::string(SaveKeys::Money) + "\"");
        return stored;
    }
    return exact.ToFloat() == stored ? exact : MoneyAmount(stored);
}

} // namespace

void DataContral::LoadData() {
    Money = LoadMoney();
    ShowTutorial = SaveStore::LoadBool(SaveKeys::ShowTutorial, SaveKeys::DefaultShowTutorial);
    WorldUnlockLv = LoadAtLeast(SaveKeys::WorldUnlockLv, SaveKeys::DefaultWorldUnlockLv, 0);
    CurrentAreaIndex =
        LoadAtLeast(SaveKeys::CurrentAreaIndex, SaveKeys::DefaultCurrentAreaIndex, 0);
    IncomeLV = LoadAtLeast(SaveKeys::IncomeLV, SaveKeys::DefaultTrackLV, 1);
    NumLV = LoadAtLeast(SaveKeys::NumLV, SaveKeys::DefaultTrackLV, 1);
    SpeedLV = LoadAtLeast(SaveKeys::SpeedLV, SaveKeys::DefaultTrackLV, 1);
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
    SaveStore::SaveFloat(SaveKeys::Money, Money.ToFloat());
    SaveStore::SaveIntArray(SaveKeys::MoneyExact, Money.Words());
    SaveStore::SaveBool(SaveKeys::ShowTutorial, ShowTutorial);
    SaveStore::SaveInt(SaveKeys::WorldUnlockLv, WorldUnlockLv);
    SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, CurrentAreaIndex);
    SaveStore::SaveInt(SaveKeys::IncomeLV, IncomeLV);
    SaveStore::SaveInt(SaveKeys::NumLV, NumLV);
    SaveStore::SaveInt(SaveKeys::SpeedLV, SpeedLV);
    SaveStore::SaveInt(SaveKeys::CreatHouseNum, CreatHouseNum);
    SaveStore::SaveInt(SaveKeys::NewHouseLV, NewHouseLV);
    SaveStore::SaveInt(SaveKeys::MergeNum, MergeNum);
    batch.Commit();
}
