/*
 * Checks how the static progress fields travel to the save store and back: defaults, a full round
 * trip, abandoned batches, refused values and exact money. Both the fields and the open store are
 * shared by the whole process, so the fixture gives each test an empty store, and the tests
 * overwrite fields before loading to be sure that a value came from the load. Bad stored values
 * are replaced in memory and logged, while the store keeps them until the next save.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Const.h"
#include "core/DataContral.h"
#include "core/SaveKeys.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using engine::SaveStore;

namespace {

class DataContralTest : public ::testing::Test {
protected:
    // Clears the directory first, since a run that was cut off may have left a save file there,
    // and the tests count on an empty store.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(SaveStore::Open(file));
    }
    void TearDown() override {
        // The store is closed before its directory is deleted, so that no open file is left
        // behind.
        SaveStore::Close();
        std::filesystem::remove_all(dir);
    }
    // A later run: the store is closed and opened again from its file.
    void Restart() {
        // Only the store is reopened. The static fields keep their values, so a test has to change
        // them itself before loading again.
        SaveStore::Close();
        ASSERT_TRUE(SaveStore::Open(file));
    }

    // The process id keeps test processes that run side by side out of each other's directory.
    // file is built from dir, so dir must be declared first.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("DataContralTest-" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / "save.db";
};

} // namespace

TEST_F(DataContralTest, EmptyStoreGivesTheDefaults) {
    // Values that differ from every default, so a field that LoadData forgot would show up.
    DataContral::Money = -1;
    DataContral::ShowTutorial = false;
    DataContral::WorldUnlockLv = DataContral::CurrentAreaIndex = 9;
    DataContral::IncomeLV = DataContral::NumLV = DataContral::SpeedLV = 9;
    DataContral::CreatHouseNum = DataContral::NewHouseLV = DataContral::MergeNum = 9;
    DataContral::LoadData();
    EXPECT_EQ(DataContral::Money, 500.0f);
    EXPECT_TRUE(DataContral::ShowTutorial);
    EXPECT_EQ(DataContral::WorldUnlockLv, 0);
    EXPECT_EQ(DataContral::CurrentAreaIndex, 0);
    EXPECT_EQ(DataContral::IncomeLV, 1);
    EXPECT_EQ(DataContral::NumLV, 1);
    EXPECT_EQ(DataContral::SpeedLV, 1);
    EXPECT_EQ(DataContral::CreatHouseNum, 0);
    EXPECT_EQ(DataContral::NewHouseLV, 1);
    EXPECT_EQ(DataContral::MergeNum, 0);
    EXPECT_EQ(DataContral::IncomeItemData.ID, 1);
    EXPECT_EQ(DataContral::NumItemData.ID, 2);
    EXPECT_EQ(DataContral::SpeedItemData.ID, 3);
    // Loading writes nothing.
    EXPECT_FALSE(SaveStore::HasKey(SaveKeys::Money));
}

TEST_F(DataContralTest, SaveThenLoadInALaterRunRestoresEveryField) {
    DataContral::LoadData();
    DataContral::Money = 1234.5678f; // not a whole number: no rounding on the way
    DataContral::ShowTutorial = false;
    DataContral::WorldUnlockLv = 7;
    DataContral::CurrentAreaIndex = 1;
    DataContral::IncomeLV = 12;
    DataContral::NumLV = 34;
    DataContral::SpeedLV = 5;
    DataContral::CreatHouseNum = 61;
    DataContral::NewHouseLV = 4;
    DataContral::MergeNum = 23;
    DataContral::SaveData();

    Restart();
    DataContral::Money = 0;
    DataContral::ShowTutorial = true;
    DataContral::WorldUnlockLv = DataContral::CurrentAreaIndex = 0;
    DataContral::IncomeLV = DataContral::NumLV = DataContral::SpeedLV = 0;
    DataContral::CreatHouseNum = DataContral::NewHouseLV = DataContral::MergeNum = 0;
    DataContral::LoadData();
    // Compared exactly: the float must come back bit for bit, with its fraction.
    EXPECT_EQ(DataContral::Money, 1234.5678f);
    EXPECT_FALSE(DataContral::ShowTutorial);
    EXPECT_EQ(DataContral::WorldUnlockLv, 7);
    EXPECT_EQ(DataContral::CurrentAreaIndex, 1);
    EXPECT_EQ(DataContral::IncomeLV, 12);
    EXPECT_EQ(DataContral::NumLV, 34);
    EXPECT_EQ(DataContral::SpeedLV, 5);
    EXPECT_EQ(DataContral::CreatHouseNum, 61);
    EXPECT_EQ(DataContral::NewHouseLV, 4);
    EXPECT_EQ(DataContral::MergeNum, 23);
    // The item reads the loaded level, so it must follow IncomeLV and not a copy made earlier.
    EXPECT_EQ(DataContral::IncomeItemData.LV(), 12);
}

TEST_F(DataContralTest, SavesExactlyTheTenProgressKeys) {
    DataContral::LoadData();
    DataContral::SaveData();
    for (std::string_view key :
         {SaveKeys::Money, SaveKeys::ShowTutorial, SaveKeys::WorldUnlockLv,
          SaveKeys::CurrentAreaIndex, SaveKeys::IncomeLV, SaveKeys::NumLV, SaveKeys::SpeedLV,
          SaveKeys::CreatHouseNum, SaveKeys::NewHouseLV, SaveKeys::MergeNum})
        EXPECT_TRUE(SaveStore::HasKey(key)) << key;
    // The slots of waiting houses are not part of SaveData, so this key must stay unset.
    EXPECT_FALSE(SaveStore::HasKey(SaveKeys::BirthPlaces));
}

TEST_F(DataContralTest, ASaveInsideAnAbandonedBatchLeavesTheOldProgress) {
    DataContral::LoadData();
    // Saved outside any batch, so this is the progress that must survive.
    DataContral::Money = 800;
    DataContral::SaveData();
    {
        // SaveData runs inside this batch, and its writes must share the batch's fate. Leaving the
        // scope without a commit drops them, so the later run finds 800 and 0 rather than 9000 and
        // 3.
        SaveStore::Batch outer; // the game controller's save of all progress
        DataContral::Money = 9000;
        DataContral::MergeNum = 3;
        DataContral::SaveData();
    } // never committed
    Restart();
    DataContral::LoadData();
    EXPECT_EQ(DataContral::Money, 800.0f);
    EXPECT_EQ(DataContral::MergeNum, 0);
}

TEST_F(DataContralTest, StoredValuesNoGameCanReachGiveTheirDefaultsAndAnErrorNamingTheKey) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // Pairs values on either side of each limit. NewHouseLV accepts 6 but refuses 0 and 7, which
    // load as 1; SpeedLV accepts MaxTrackLV, while NumLV refuses one more. Plain counters take
    // even the largest int and refuse only negatives.
    const struct {
        std::string_view Key;
        int Stored;
        int* Field;
        int Loaded; // the default when refused
    } cases[] = {
        {SaveKeys::WorldUnlockLv, -1, &DataContral::WorldUnlockLv, 0},
        {SaveKeys::WorldUnlockLv, most, &DataContral::WorldUnlockLv, most}, // a count, kept
        {SaveKeys::CurrentAreaIndex, -3, &DataContral::CurrentAreaIndex, 0},
        {SaveKeys::CurrentAreaIndex, 5, &DataContral::CurrentAreaIndex, 0},
        {SaveKeys::CurrentAreaIndex, 1, &DataContral::CurrentAreaIndex, 1},
        {SaveKeys::IncomeLV, 0, &DataContral::IncomeLV, 1},
        {SaveKeys::IncomeLV, most, &DataContral::IncomeLV, 1},
        {SaveKeys::NumLV, -7, &DataContral::NumLV, 1},
        {SaveKeys::NumLV, Const::MaxTrackLV + 1, &DataContral::NumLV, 1},
        {SaveKeys::SpeedLV, most, &DataContral::SpeedLV, 1},
        {SaveKeys::SpeedLV, Const::MaxTrackLV, &DataContral::SpeedLV, Const::MaxTrackLV},
        {SaveKeys::CreatHouseNum, -1, &DataContral::CreatHouseNum, 0},
        {SaveKeys::CreatHouseNum, most, &DataContral::CreatHouseNum, most},
        {SaveKeys::NewHouseLV, 0, &DataContral::NewHouseLV, 1},
        {SaveKeys::NewHouseLV, 7, &DataContral::NewHouseLV, 1},
        {SaveKeys::NewHouseLV, 6, &DataContral::NewHouseLV, 6},
        {SaveKeys::MergeNum, least, &DataContral::MergeNum, 0},
        {SaveKeys::MergeNum, most, &DataContral::MergeNum, most},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " = " + std::to_string(c.Stored));
        SaveStore::SaveInt(c.Key, c.Stored);
        // Started after the write and just before the load, so it holds the messages of this load
        // alone.
        engine::LogCapture log;
        DataContral::LoadData();
        EXPECT_EQ(*c.Field, c.Loaded);
        if (c.Loaded == c.Stored) {
            EXPECT_TRUE(log.Errors().empty());
        } else {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("\"" + std::string(c.Key) + "\""), std::string::npos)
                << log.Errors()[0];
            // Nothing is written back until the game saves.
            EXPECT_EQ(SaveStore::LoadInt(c.Key, 0), c.Stored);
        }
        // Puts an accepted value back. Otherwise the bad one would still be stored in the next
        // case, which would then log two errors where one is expected.
        SaveStore::SaveInt(c.Key, c.Loaded);
    }
    // SaveData never runs in this test, so there is no exact amount beside the float and the float
    // alone decides. Each pass overwrites the last, so nothing has to be put back.
    for (const float money : {std::numeric_limits<float>::quiet_NaN(), -1.0f,
                              -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(money);
        SaveStore::SaveFloat(SaveKeys::Money, money);
        engine::LogCapture log;
        DataContral::LoadData();
        EXPECT_EQ(DataContral::Money, 500.0f);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("\"Money\""), std::string::npos) << log.Errors()[0];
    }
}

// Stores as builds wrote them: before the exact money, this build, and an older build that
// played on a store of this one.
TEST_F(DataContralTest, MoneyLoadsExactlyFromEveryStoreAndOlderBuildsStillFindIt) {
    // Floats near 3,000,000,000 are 256 apart, so 3,000,000,005 would come back as 3,000,000,000
    // if it passed through one.
    const MoneyAmount big = MoneyAmount(3e9) + 5.0f; // not a float
    struct Case {
        const char* Name;
        std::function<void()> Write;
        MoneyAmount Expected;
        std::size_t Errors;
    };
    const std::vector<Case> cases = {
        {"before the exact money", [] { SaveStore::SaveFloat(SaveKeys::Money, 1234.5678f); },
         1234.5678f, 0},
        {"this build",
         [&] {
             DataContral::Money = big;
             DataContral::SaveData();
         },
         big, 0},
        {"an older build spent since",
         [&] {
             DataContral::Money = big;
             DataContral::SaveData();
             // The exact words still say 3,000,000,005, but they no longer match the float. That
             // mismatch marks the float as newer, so 2,000,000,000 is loaded and no error is
             // logged.
             SaveStore::SaveFloat(SaveKeys::Money, 2e9f); // it writes the float alone
         },
         2e9f, 0},
        {"words that are no amount",
         [] {
             SaveStore::SaveFloat(SaveKeys::Money, 700.0f);
             // Two words do not form an amount, so the load logs one error and falls back to the
             // float, 700.
             SaveStore::SaveIntArray(SaveKeys::MoneyExact, {1, 2});
         },
         700.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty store; exact words left by the case before would change
        // which amount wins.
        SaveStore::Close();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(SaveStore::Open(file));
        c.Write();
        Restart();
        DataContral::Money = 0;
        engine::LogCapture log;
        DataContral::LoadData();
        EXPECT_EQ(DataContral::Money, c.Expected) << DataContral::Money.ToDouble();
        EXPECT_EQ(log.Errors().size(), c.Errors);
        // What an older build reads: the float, as near as a float gets.
        if (SaveStore::HasKey(SaveKeys::MoneyExact) && c.Errors == 0) {
            // Saving must also write the rounded amount: for 3,000,000,005 the float is
            // 3,000,000,000.
            EXPECT_EQ(SaveStore::LoadFloat(SaveKeys::Money, 0), c.Expected.ToFloat());
        }
    }
}

TEST_F(DataContralTest, AnAmountOwedBelowZeroOrAClockOfTheWrongSizeIsNoneWithAnError) {
    SaveStore::SaveIntArray(SaveKeys::AwayMoney, MoneyAmount(-5).Words());
    SaveStore::SaveIntArray(SaveKeys::SaveClock, {1, 2, 3});
    engine::LogCapture log;
    DataContral::LoadData();
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
    EXPECT_EQ(DataContral::SaveClock, 0);
    // The messages are checked by position, so this also relies on AwayMoney being loaded before
    // SaveClock.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("\"AwayMoney\""), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("\"SaveClock\""), std::string::npos) << log.Errors()[1];

    // A clock past 2038 keeps both its words.
    DataContral::SaveClock = 5'000'000'000;
    DataContral::SaveData();
    DataContral::SaveClock = 0;
    DataContral::LoadData();
    EXPECT_EQ(DataContral::SaveClock, 5'000'000'000);
}

// These strings are the keys in the store, including the capital S and the small m. A changed
// spelling would leave values saved under the old key unread.
TEST(SaveKeys, BlockKeysJoinThePrefixWithoutSeparator) {
    EXPECT_EQ(SaveKeys::BlockState("Area1Block12"), "Area1Block12State");
    EXPECT_EQ(SaveKeys::BlockMoney("Area1Block12"), "Area1Block12money");
}
