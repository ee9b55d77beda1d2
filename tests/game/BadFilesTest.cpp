// Bad save and content files that the store's and the loader's own tests leave out: a full disk,
// every game key stored with the wrong type, and content text that is not JSON a person meant
// (NaN, broken UTF-8).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DataContral.h"
#include "helpers/BoardWorld.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

using engine::LogCapture;
using engine::SaveStore;
namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() /
                            ("tidetown-badfiles-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

// A disk too full for the files SQLite keeps beside the store (its -shm): the open is tried for
// a while, then refused, the store untouched; no fresh store takes its place.
TEST(BadFiles, NoRoomBesideTheStoreRefusesTheOpenAndLeavesTheStore) {
    const fs::path folder = FreshFolder("noroom");
    const fs::path file = folder / "progress.db";
    ASSERT_TRUE(SaveStore::Open(file));
    SaveStore::SaveInt("MergeNum", 7);
    SaveStore::Close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{16384, 16384}; // the -shm needs 32 KiB
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        const bool refused = !SaveStore::Open(file, 200) && Mentions(log.Errors(), file.string());
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the open with no room ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "opened, or no error naming the store";

    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(file));
    EXPECT_EQ(SaveStore::LoadInt("MergeNum", 0), 7);
    EXPECT_TRUE(log.Errors().empty());
    SaveStore::Close();
}

// The disk fills up in the middle of a save (a file size limit, as a full disk behaves): the save
// fails with an error naming the store, the game goes on, and the store keeps the last whole save.
TEST(BadFiles, AFullDiskFailsTheSaveWithAnErrorAndKeepsTheLastWholeSave) {
    const fs::path folder = FreshFolder("full");
    const fs::path file = folder / "progress.db";
    ASSERT_TRUE(SaveStore::Open(file));
    SaveStore::SaveInt("MergeNum", 7);
    SaveStore::SaveIntList("A", {1, 2, 3});
    SaveStore::Close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk fills up while the game runs, after the store has opened; the store, not
        // this test, keeps the size limit's signal from ending the process.
        LogCapture log;
        bool ok = SaveStore::Open(file);
        const rlim_t room = static_cast<rlim_t>(fs::file_size(file)) + 8192;
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        {
            SaveStore::Batch batch;
            SaveStore::SaveInt("MergeNum", 8);
            SaveStore::SaveIntList("A", std::vector<int>(100000, 4));
            batch.Commit();
        }
        ok = ok && !log.Errors().empty() && Mentions(log.Errors(), file.string());
        // The game keeps running: loads still answer.
        (void)SaveStore::LoadInt("MergeNum", 0);
        SaveStore::Close();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the save on a full disk crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no error naming the store";

    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(file));
    EXPECT_EQ(SaveStore::LoadInt("MergeNum", 0), 7);
    EXPECT_EQ(SaveStore::LoadIntList("A", {}), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Errors().empty());
    SaveStore::Close();
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos);
    fs::remove_all(folder);
}

// Every key the game keeps, stored with a type the game never writes there: each is read as its
// default with an error naming the key, and the game starts and plays.
TEST(BadFiles, EveryGameKeyOfTheWrongTypeGivesItsDefaultAndAnErrorNamingIt) {
    TempStore store;
    const std::vector<std::string> floats = {"Money", "AB0_0money"};
    const std::vector<std::string> ints = {
        "WorldUnlockLv", "CurrentAreaIndex", "IncomeLV", "NumLV",      "SpeedLV",
        "CreatHouseNum", "NewHouseLV",       "MergeNum", "AB0_0State", "PlaySeconds"};
    const std::vector<std::string> arrays = {"MoneyExact", "AwayMoney", "SaveClock"};
    for (const std::string& key : arrays)
        SaveStore::SaveFloat(key, 3.0f);
    for (const std::string& key : floats)
        SaveStore::SaveIntList(key, {1});
    for (const std::string& key : ints)
        SaveStore::SaveFloat(key, 3.0f);
    SaveStore::SaveInt("ShowTutorial", 0);
    SaveStore::SaveFloat("BirthPlaces", 1.0f);
    SaveStore::SaveIntArray("A", {1, 1});

    LogCapture log;
    BoardWorld world({{"A", 0, {"S."}}});
    world.Step(0.25f, 5);
    EXPECT_EQ(DataContral::Money, 500.0f);
    EXPECT_EQ(DataContral::MergeNum, 0);
    EXPECT_EQ(DataContral::AwayMoney, MoneyAmount(0));
    EXPECT_LT(DataContral::PlaySeconds, 2.0); // only the frames just played
    EXPECT_EQ(DataContral::IncomeLV, 1);
    EXPECT_EQ(world.Game().SlotLevels(), (std::vector<int>(4, 0)));
    EXPECT_EQ(world.Area(0).HouseLevels(), (std::vector<int>{0, 0}));
    EXPECT_EQ(world.Block(0, 0, 0).State, BlockState::UnLock);
    std::vector<std::string> keys = floats;
    keys.insert(keys.end(), ints.begin(), ints.end());
    keys.insert(keys.end(), arrays.begin(), arrays.end());
    keys.insert(keys.end(), {"ShowTutorial", "BirthPlaces", "A"});
    for (const std::string& key : keys)
        EXPECT_TRUE(Mentions(log.Errors(), "\"" + key + "\"")) << key;
    // The game plays on and saves over them.
    world.PutOnSlot(0, 1);
    world.Step(0.1f);
    EXPECT_EQ(SaveStore::LoadIntArray("BirthPlaces", {}), (std::vector<int>{1, 0, 0, 0}));
}

// Text that is not the JSON a person meant: each stops the load with the file, the line and the
// column, and leaves the scene as it was.
TEST(BadFiles, ContentWithNaNOrBrokenUtf8IsRefusedWithItsPlace) {
    struct Case {
        const char* What;
        std::string Text;
        const char* Place;
    };
    const Case cases[] = {
        {"NaN", "{\"objects\": [\n{\"name\": \"A\", \"position\": [NaN, 0, 0]}]}", "scene.json:2:"},
        {"Infinity", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1, Infinity, 0]}]}",
         "scene.json:2:"},
        {"broken UTF-8 in a name", "{\"objects\": [\n\n{\"name\": \"A\xff\xfe\"}]}",
         "scene.json:3:"},
        {"a lone continuation byte", "{\"objects\": [{\"name\": \"\x80\"}]}", "scene.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::World world;
        engine::Scene& scene = world.GetScene();
        try {
            engine::ContentLoader::LoadSceneText(scene, c.Text, "content/scene.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("content/scene.json", 0), 0u) << message;
            EXPECT_NE(message.find(c.Place), std::string::npos) << message;
        }
        EXPECT_EQ(scene.RootCount(), 0);
    }
}
