/*
 * Moves the player's progress between the save store and static fields. LoadData fills the fields,
 * replacing money, away income and clock entries that make no sense with a fallback and an error
 * line, and SaveData writes them back in one batch. Amounts and the clock do not fit a single
 * stored int, so they go through lists of int words. A new saved field needs a line in both
 * functions.
 */
#include "core/DataContral.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveKeys.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using engine::SaveStore;

// These are only starting values, not the defaults of a new game; those come from SaveKeys when
// LoadData runs. A SaveData before LoadData would write these zeros over the stored progress.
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
MoneyAmount DataContral::AwayMoney = 0;
std::int64_t DataContral::SaveClock = 0;
double DataContral::PlaySeconds = 0;

namespace {

void ReportBadValue(std::string_view key, const std::string& value, const std::string& fallback) {
    engine::Log::Error("Save store key \"" + std::string(key) + "\": " + value +
                       " is not a value the game can reach; using " + fallback);
}

float LoadFiniteMoney() {
    const float value = SaveStore::LoadFloat(SaveKeys::Money, SaveKeys::DefaultMoney);
    // NaN, infinities and negative amounts all fail this test and give the default.
    if (std::isfinite(value) && value >= 0.0f)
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
    // A store holding only the float is a normal case, so no error is logged.
    if (words.empty())
        return stored;
    MoneyAmount exact;
    if (!MoneyAmount::FromWords(words, exact)) {
        engine::Log::Error("Save store key \"" + std::string(SaveKeys::MoneyExact) + "\": " +
                           std::to_string(words.size()) + " words are not an amount; using \"" +
                           std::string(SaveKeys::Money) + "\"");
        return stored;
    }
    // Comparing as floats tells whether the two were saved together. An exact 16777217 is stored
    // beside the float 16777216, and converting the words gives that same float, so the exact
    // amount wins. If the float now reads 500, the words are out of date and 500 is used.
    return exact.ToFloat() == stored ? exact : MoneyAmount(stored);
}

// An amount saved as words that play only ever makes zero or more; anything else is nothing.
MoneyAmount LoadAwayMoney() {
    const std::vector<int> words = SaveStore::LoadIntArray(SaveKeys::AwayMoney, {});
    MoneyAmount amount;
    if (words.empty())
        return amount;
    if (!MoneyAmount::FromWords(words, amount) || amount.IsNegative()) {
        engine::Log::Error("Save store key \"" + std::string(SaveKeys::AwayMoney) +
                           "\": not an amount the game can owe; using 0");
        return 0;
    }
    return amount;
}

// Two words, the low one first; anything else is a clock never saved.
std::int64_t LoadSaveClock() {
    const std::vector<int> words = SaveStore::LoadIntArray(SaveKeys::SaveClock, {});
    if (words.empty())
        return 0;
    if (words.size() != 2) {
        engine::Log::Error("Save store key \"" + std::string(SaveKeys::SaveClock) + "\": " +
                           std::to_string(words.size()) + " words are not a time; using none");
        return 0;
    }
    // The step through uint32 stops sign extension. A low word stored as -1294967296 becomes
    // 3000000000 again; widened directly, it would fill the high half with ones and spoil the
    // time.
    const std::uint64_t low = static_cast<std::uint32_t>(words[0]);
    const std::uint64_t high = static_cast<std::uint32_t>(words[1]);
    return static_cast<std::int64_t>(high << 32 | low);
}

// The inverse of LoadSaveClock. 5000000000 is 1 * 4294967296 + 705032704, so it becomes
// {705032704, 1}; the order of the two words must match the reader's.
std::vector<int> ClockWords(std::int64_t seconds) {
    const auto bits = static_cast<std::uint64_t>(seconds);
    return {static_cast<int>(static_cast<std::uint32_t>(bits)),
            static_cast<int>(static_cast<std::uint32_t>(bits >> 32))};
}

} // namespace

void DataContral::LoadData() {
    Money = LoadMoney();
    ShowTutorial = SaveStore::LoadBool(SaveKeys::ShowTutorial, SaveKeys::DefaultShowTutorial);
    WorldUnlockLv = SaveKeys::LoadInt(SaveKeys::WorldUnlockLv, SaveKeys::DefaultWorldUnlockLv,
                                      SaveKeys::WorldUnlockLvRange);
    CurrentAreaIndex =
        SaveKeys::LoadInt(SaveKeys::CurrentAreaIndex, SaveKeys::DefaultCurrentAreaIndex,
                          SaveKeys::CurrentAreaIndexRange);
    IncomeLV =
        SaveKeys::LoadInt(SaveKeys::IncomeLV, SaveKeys::DefaultTrackLV, SaveKeys::TrackLVRange);
    NumLV = SaveKeys::LoadInt(SaveKeys::NumLV, SaveKeys::DefaultTrackLV, SaveKeys::TrackLVRange);
    SpeedLV =
        SaveKeys::LoadInt(SaveKeys::SpeedLV, SaveKeys::DefaultTrackLV, SaveKeys::TrackLVRange);
    // These objects carry just their track ID; the levels are the fields loaded above.
    IncomeItemData = BaseItemData(BaseItemData::IncomeID);
    NumItemData = BaseItemData(BaseItemData::NumID);
    SpeedItemData = BaseItemData(BaseItemData::SpeedID);
    CreatHouseNum = SaveKeys::LoadInt(SaveKeys::CreatHouseNum, SaveKeys::DefaultCreatHouseNum,
                                      SaveKeys::CreatHouseNumRange);
    NewHouseLV = SaveKeys::LoadInt(SaveKeys::NewHouseLV, SaveKeys::DefaultNewHouseLV,
                                   SaveKeys::NewHouseLVRange);
    MergeNum =
        SaveKeys::LoadInt(SaveKeys::MergeNum, SaveKeys::DefaultMergeNum, SaveKeys::MergeNumRange);
    AwayMoney = LoadAwayMoney();
    SaveClock = LoadSaveClock();
    // Stored in whole seconds, so the fraction of a second before the last save is lost on each
    // load.
    PlaySeconds = SaveKeys::LoadInt(SaveKeys::PlaySeconds, 0, SaveKeys::CountRange);
}

// Stops at the top of the range, since incrementing the largest int is undefined behaviour.
void DataContral::CountUp(int& counter) {
    if (counter < SaveKeys::CountRange.Most)
        ++counter;
}

void DataContral::SaveData() {
    // Joins the game controller's batch when it runs inside one.
    SaveStore::Batch batch;
    // The float and the words must both come from the same Money value, because LoadMoney drops
    // the words when the two disagree.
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
    SaveStore::SaveIntArray(SaveKeys::AwayMoney, AwayMoney.Words());
    // SaveClock is written as it stands; no clock is read here, so the caller has to set it before
    // saving.
    SaveStore::SaveIntArray(SaveKeys::SaveClock, ClockWords(SaveClock));
    // The limit is applied while the value is still a double, because converting a double too
    // large for int is undefined behaviour.
    const double played = std::min(std::floor(PlaySeconds), double{SaveKeys::CountRange.Most});
    SaveStore::SaveInt(SaveKeys::PlaySeconds, static_cast<int>(played));
    // Ends the batch, so the write of any new key belongs above this line to land with the others.
    batch.Commit();
}
