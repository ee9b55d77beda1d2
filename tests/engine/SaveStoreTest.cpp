/*
 * Tests a key-value save store kept in an SQLite file, judging it by what loads return, what
 * LogCapture collected and which files lie on disk. The fixture gives each test a directory of its
 * own. The open store is reached through static calls and so outlives any one test object, which
 * is why a test closes it before editing its file from outside and TearDown closes it once more.
 * Raw SQLite connections play other programs: they plant bad rows, leave -wal files behind or hold
 * locks. Forked children do what the test process can't do to itself: die in the middle of saving,
 * or give up write permission.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"

using namespace engine;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// A file that can't be opened reads as an empty string. Binary mode keeps every byte as it is on
// disk, which the comparisons of moved files rely on.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream is flushed and closed at the end of the statement,
// so the bytes are in place before the caller opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void RawExec(const fs::path& file, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it; it also requires the
    // helper to return void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite normally moves the WAL into the database and deletes it when the last connection
    // closes. With this option the -wal file stays behind, holding changes the main file doesn't
    // have yet.
    if (keepWal)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite and has to go back to it; after a success it is null,
    // which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Not recursive: a subdirectory counts as one entry. Sorted because directory_iterator promises no
// order and callers compare the list as a whole.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// += extends the file name without adding a separator: "save.db" with "-wal" gives "save.db-wal",
// where / would give a path below the file.
fs::path WithSuffix(fs::path file, const char* suffix) {
    file += suffix;
    return file;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test programs running at the same time, and the counter keeps
        // apart repeats of one test within a process.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / ("savestore-" + std::to_string(getpid()) + "-" +
                                                 std::to_string(counter++) + "-" + info->name());
        // Process ids are reused, so a directory of the same name may remain from an earlier run
        // that never reached TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "save.db";
    }

    void TearDown() override {
        // Close first: otherwise the store would stay open into the next test while its files are
        // deleted under it.
        SaveStore::Close();
        fs::remove_all(dir_);
    }

    // Ends the current store so that the loads that follow must come from what reached the file.
    void Reopen() {
        SaveStore::Close();
        ASSERT_TRUE(SaveStore::Open(file_));
    }

    fs::path dir_;
    // Only the directory exists after SetUp, so a test's first Open of this path has to create the
    // store unless the test has put a file there.
    fs::path file_;
};

std::string Key(std::string prefix, std::size_t n) {
    return prefix += std::to_string(n);
}

// Floats are compared by representation, since == takes 0.0 and -0.0 as equal and a NaN as unequal
// even to itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The values are checked twice, once in the run that saved them and once after a reopen, and
// neither saving nor loading them may log a line.
TEST_F(SaveStoreTest, EveryTypeComesBackExactlyInThisRunAndTheNext) {
    const std::vector<std::uint32_t> floats = {
        Bits(0.0f),     Bits(-0.0f),           Bits(500.0f), Bits(1e-45f), // subnormal
        Bits(-3.4e38f), Bits(1.17549435e-38f),                             // smallest normal
        0x7f800000u,    0xff800000u,           0x7fc12345u,  0x7f800001u,  // inf, NaN payloads
    };
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    std::vector<int> big(5000);
    // The values run from -1000000 to 4999 * 7919 - 1000000 = 38587081, so both signs occur and
    // nothing overflows an int.
    for (int i = 0; i < 5000; ++i)
        big[i] = i * 7919 - 1000000;
    // An empty array, a single zero, a copy of ints with its extreme values, and the long one.
    const std::vector<std::vector<int>> arrays = {{}, {0}, {ints}, big};

    ASSERT_TRUE(SaveStore::Open(file_));
    const auto saveAll = [&] {
        // The last pattern, 0x7f800001, is a signalling NaN. Converting it to double and back
        // would set its quiet bit, so it comes back equal only if its bits are kept as they are.
        for (std::size_t i = 0; i < floats.size(); ++i)
            SaveStore::SaveFloat(Key("f", i), std::bit_cast<float>(floats[i]));
        for (std::size_t i = 0; i < ints.size(); ++i)
            SaveStore::SaveInt(Key("i", i), ints[i]);
        SaveStore::SaveBool("yes", true);
        SaveStore::SaveBool("no", false);
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            SaveStore::SaveIntArray(Key("a", i), arrays[i]);
            SaveStore::SaveIntList(Key("l", i), arrays[i]);
        }
    };
    // Each default differs from the stored value (7 is in neither floats nor ints, {9} is not in
    // arrays, the bools are inverted), so a load that falls back to its default fails the check.
    const auto checkAll = [&] {
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(Bits(SaveStore::LoadFloat(Key("f", i), 7.0f)), floats[i]) << i;
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(SaveStore::LoadInt(Key("i", i), 7), ints[i]) << i;
        EXPECT_TRUE(SaveStore::LoadBool("yes", false));
        EXPECT_FALSE(SaveStore::LoadBool("no", true));
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            EXPECT_EQ(SaveStore::LoadIntArray(Key("a", i), {9}), arrays[i]) << i;
            EXPECT_EQ(SaveStore::LoadIntList(Key("l", i), {9}), arrays[i]) << i;
        }
    };
    LogCapture log;
    saveAll();
    checkAll();
    Reopen();
    checkAll();
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// A missing key is the normal state of a new game, so it yields the default without a log line,
// unlike a key stored with another type.
TEST_F(SaveStoreTest, AbsentKeysGiveTheirDefaultsQuietly) {
    ASSERT_TRUE(SaveStore::OpenInMemory());
    LogCapture log;
    EXPECT_FALSE(SaveStore::HasKey("Money"));
    EXPECT_EQ(SaveStore::LoadFloat("Money", 500.0f), 500.0f);
    EXPECT_TRUE(SaveStore::LoadBool("ShowTutorial", true));
    EXPECT_EQ(SaveStore::LoadInt("IncomeLV", 1), 1);
    EXPECT_THAT(SaveStore::LoadIntArray("BirthPlaces", {0, 0, 0}), ElementsAre(0, 0, 0));
    EXPECT_THAT(SaveStore::LoadIntList("Area1", {}), IsEmpty());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// Each mismatched load logs its own error, in call order, so "Money" appears twice. Array and list
// are distinct types here even though both hold ints.
TEST_F(SaveStoreTest, AnotherTypeGivesTheDefaultAndNamesBothTypes) {
    ASSERT_TRUE(SaveStore::OpenInMemory());
    SaveStore::SaveInt("Money", 5);
    SaveStore::SaveIntArray("BirthPlaces", {1, 2});
    SaveStore::SaveFloat("Speed", 2.5f);
    LogCapture log;
    EXPECT_EQ(SaveStore::LoadFloat("Money", 500.0f), 500.0f);
    EXPECT_TRUE(SaveStore::LoadBool("Money", true));
    EXPECT_THAT(SaveStore::LoadIntList("BirthPlaces", {7}), ElementsAre(7));
    EXPECT_EQ(SaveStore::LoadInt("Speed", 3), 3);
    EXPECT_THAT(SaveStore::LoadIntArray("Speed", {}), IsEmpty());
    EXPECT_THAT(
        log.Errors(),
        ElementsAre(
            "save store: key \"Money\" is stored as int, asked for as float; using the default",
            "save store: key \"Money\" is stored as int, asked for as bool; using the default",
            "save store: key \"BirthPlaces\" is stored as array of int, asked for as list of int; "
            "using the default",
            "save store: key \"Speed\" is stored as float, asked for as int; using the default",
            "save store: key \"Speed\" is stored as float, asked for as array of int; using the "
            "default"));
    // The stored value is untouched by a wrong question.
    EXPECT_EQ(SaveStore::LoadInt("Money", 0), 5);
    EXPECT_THAT(SaveStore::LoadIntArray("BirthPlaces", {}), ElementsAre(1, 2));
}

// A key has one value whatever its type: after four saves only the bool is left. Asking for the
// int saved first is then a mismatch, which accounts for the single error.
TEST_F(SaveStoreTest, SavingReplacesAValueOfAnyType) {
    ASSERT_TRUE(SaveStore::Open(file_));
    SaveStore::SaveInt("k", 4);
    SaveStore::SaveIntList("k", {1, 2, 3});
    SaveStore::SaveFloat("k", 1.25f);
    SaveStore::SaveBool("k", true);
    Reopen();
    LogCapture log;
    EXPECT_TRUE(SaveStore::LoadBool("k", false));
    EXPECT_EQ(SaveStore::LoadInt("k", -1), -1);
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(SaveStoreTest, ABatchLandsWholeOrNotAtAll) {
    ASSERT_TRUE(SaveStore::Open(file_));
    SaveStore::SaveInt("a", 1);
    {
        // Committed, so "a" becomes 2 and "b" a list.
        SaveStore::Batch batch;
        SaveStore::SaveInt("a", 2);
        SaveStore::SaveIntList("b", {2});
        batch.Commit();
    }
    {
        // Ends without Commit, so its saves are undone in all three forms: a changed value ("a"
        // stays 2), a changed type ("b" stays a list) and a new key ("c" never exists).
        SaveStore::Batch batch;
        SaveStore::SaveInt("a", 3);
        SaveStore::SaveFloat("b", 3.0f);
        SaveStore::SaveBool("c", true);
    }
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("a", 0), 2);
    EXPECT_THAT(SaveStore::LoadIntList("b", {}), ElementsAre(2));
    EXPECT_FALSE(SaveStore::HasKey("c"));
}

// An inner batch can be dropped without harming the outer one, but its Commit takes effect only if
// the outer batch commits too.
TEST_F(SaveStoreTest, ANestedBatchJoinsTheOuterOne) {
    ASSERT_TRUE(SaveStore::Open(file_));
    {
        SaveStore::Batch outer;
        {
            SaveStore::Batch inner;
            SaveStore::SaveInt("joined", 1);
            inner.Commit();
        }
        {
            // Left without Commit: only this batch's own save is undone, while "joined" before it
            // and "outer" after it still land.
            SaveStore::Batch dropped;
            SaveStore::SaveInt("dropped", 1);
        }
        SaveStore::SaveInt("outer", 1);
        outer.Commit();
    }
    {
        // Locals are destroyed in reverse order, so inner ends first. Its Commit hands "lost" to
        // outer, which never commits.
        SaveStore::Batch outer;
        SaveStore::Batch inner;
        SaveStore::SaveInt("lost", 1);
        inner.Commit();
    }
    Reopen();
    EXPECT_TRUE(SaveStore::HasKey("joined"));
    EXPECT_TRUE(SaveStore::HasKey("outer"));
    EXPECT_FALSE(SaveStore::HasKey("dropped"));
    EXPECT_FALSE(SaveStore::HasKey("lost"));
}

TEST_F(SaveStoreTest, ClosingInsideABatchDropsItAndSaysSo) {
    ASSERT_TRUE(SaveStore::Open(file_));
    LogCapture log;
    {
        // This object outlives the store it was opened on, as the Close below comes before the end
        // of its scope.
        SaveStore::Batch batch;
        SaveStore::SaveInt("a", 1);
        SaveStore::Close();
        ASSERT_TRUE(SaveStore::Open(file_));
        // Saved straight to the new store. It has to survive both the old batch's Commit and its
        // destructor.
        SaveStore::SaveInt("b", 1);
        batch.Commit(); // belongs to the closed store: must not touch the new one
    }
    EXPECT_FALSE(SaveStore::HasKey("a"));
    EXPECT_TRUE(SaveStore::HasKey("b"));
    EXPECT_THAT(log.Errors(), ElementsAre("save store: " + file_.string() +
                                          " closed inside a batch; its saves were dropped"));
}

TEST_F(SaveStoreTest, BadStoredRowsGiveTheDefaultAndStay) {
    ASSERT_TRUE(SaveStore::Open(file_));
    // The first Open serves to create the table; it is closed again so that the rows can be
    // planted from outside.
    SaveStore::Close();
    // The columns are key, type tag and value. Tags 1, 2, 3 and 4 load as float, bool, int and
    // array of int without a type mismatch, so those rows fail on the value itself; tag 9 is
    // unknown. Seven bytes hold one 4-byte int and three bytes over, and 4294967296 is 2^32, which
    // would turn into 0 if it were cut to 32 bits.
    RawExec(file_, "INSERT INTO save_keys VALUES ('tag', 9, 1);"
                   "INSERT INTO save_keys VALUES ('odd', 4, x'01020304050607');"
                   "INSERT INTO save_keys VALUES ('text', 1, 'hello');"
                   "INSERT INTO save_keys VALUES ('wide', 3, 4294967296);"
                   "INSERT INTO save_keys VALUES ('maybe', 2, 2);");
    ASSERT_TRUE(SaveStore::Open(file_));
    LogCapture log;
    EXPECT_EQ(SaveStore::LoadInt("tag", 5), 5);
    EXPECT_THAT(SaveStore::LoadIntArray("odd", {5}), ElementsAre(5));
    EXPECT_EQ(SaveStore::LoadFloat("text", 5.0f), 5.0f);
    EXPECT_EQ(SaveStore::LoadInt("wide", 5), 5);
    // The stored 2 would also convert to true, so here it is the logged error that shows the
    // default was used.
    EXPECT_TRUE(SaveStore::LoadBool("maybe", true));
    EXPECT_THAT(
        log.Errors(),
        ElementsAre(
            "save store: key \"tag\" has an unknown type tag 9; using the default",
            "save store: key \"odd\" holds 7 bytes, not a whole number of ints; using the default",
            "save store: key \"text\" holds a value that is not a valid float; using the default",
            "save store: key \"wide\" holds a value that is not a valid int; using the default",
            "save store: key \"maybe\" holds a value that is not a valid bool; using the default"));
    // A failed load must not delete the row.
    for (const char* key : {"tag", "odd", "text", "wide", "maybe"})
        EXPECT_TRUE(SaveStore::HasKey(key)) << key;
}

// A bad file as it lies on disk; Make writes it at the given path.
struct BadFile {
    // Also the name of the subdirectory the case runs in.
    const char* Name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*Make)(const fs::path& file);
    // The start of the bracketed part of the error. It may stop early, as "(damaged: " does, where
    // the rest of the text is left open.
    const char* Reason;
};

// Writes 200 lists of 200 ints, about 160000 bytes of values, so that cutting the file in half
// surely removes pages in use. The store is closed on return, leaving the caller free to alter the
// file.
void MakeStoreWithData(const fs::path& file) {
    ASSERT_TRUE(SaveStore::Open(file));
    {
        SaveStore::Batch batch;
        for (int i = 0; i < 200; ++i)
            SaveStore::SaveIntList("area" + std::to_string(i), std::vector<int>(200, i));
        batch.Commit();
    }
    SaveStore::Close();
}

const BadFile BadFiles[] = {
    {"garbage",
     [](const fs::path& file) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes)
             c = static_cast<char>(random());
         WriteBytes(file, bytes);
     },
     "(not an SQLite database)"},
    {"text", [](const fs::path& file) { WriteBytes(file, "Money=500\nShowTutorial=1\n"); },
     "(not an SQLite database)"},
    {"truncated",
     [](const fs::path& file) {
         MakeStoreWithData(file);
         // The header at the start survives; the pages in the second half are gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "(damaged: "},
    {"cut inside the header",
     [](const fs::path& file) {
         MakeStoreWithData(file);
         // An SQLite header takes 100 bytes. The first 60 still begin with the SQLite signature,
         // so the file counts as damaged rather than as not a database.
         fs::resize_file(file, 60);
     },
     "(damaged: "},
    {"foreign database",
     [](const fs::path& file) {
         // A sound SQLite file whose application id was never set and so reads as 0.
         RawExec(file, "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('ann');");
     },
     "(a database of another kind (application id 0))"},
    {"foreign database with its WAL",
     [](const fs::path& file) {
         // With keepWal set, the table and its row lie in the -wal file, so moving the main file
         // alone would lose them.
         RawExec(file,
                 "PRAGMA journal_mode = WAL; CREATE TABLE people (name TEXT);"
                 "INSERT INTO people VALUES ('ann');",
                 true);
     },
     "(a database of another kind (application id 0))"},
    {"wrong schema",
     [](const fs::path& file) {
         // The application id and version are set so that the file gets as far as the check of the
         // table's columns.
         RawExec(file, "PRAGMA application_id = 1416193125; PRAGMA user_version = 1;"
                       "CREATE TABLE save_keys (key TEXT, number REAL);");
     },
     "(wrong schema: no table save_keys(key, type, value))"},
    {"newer schema",
     [](const fs::path& file) {
         // A real store in which only the version number is changed, so the version must be what
         // is refused.
         MakeStoreWithData(file);
         RawExec(file, "PRAGMA user_version = 7;");
     },
     "(unknown schema version 7)"},
};

TEST_F(SaveStoreTest, AnUnreadableFileIsMovedAsideIntactAndTheGameStartsFresh) {
    for (const BadFile& bad : BadFiles) {
        SCOPED_TRACE(bad.Name);
        const fs::path dir = dir_ / bad.Name;
        fs::create_directories(dir);
        const fs::path file = dir / "save.db";
        bad.Make(file);
        // Read before Open, which is expected to move the file away and put a new store in its
        // place.
        const std::string bytes = ReadBytes(file);
        const bool hasWal = fs::exists(WithSuffix(file, "-wal"));
        const std::string wal = hasWal ? ReadBytes(WithSuffix(file, "-wal")) : "";

        LogCapture log;
        // Open succeeds although the file was bad, because a fresh store now lies at the same
        // path.
        ASSERT_TRUE(SaveStore::Open(file));
        ASSERT_THAT(log.Errors(), SizeIs(1));
        const std::string prefix = "save store: " + file.string() + " is not a readable store ";
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        EXPECT_EQ(log.Errors()[0].rfind(prefix + bad.Reason, 0), 0u) << log.Errors()[0];
        EXPECT_THAT(log.Errors()[0], HasSubstr("; moved aside as " + file.string() + ".corrupt-"));
        EXPECT_THAT(log.Errors()[0], HasSubstr(", starting from defaults"));
        EXPECT_EQ(SaveStore::LoadInt("Money", 500), 500);
        SaveStore::SaveInt("Money", 600);
        SaveStore::Close();
        // The fresh store has to open as a good one: the saved 600 comes back and the error count
        // stays at one.
        ASSERT_TRUE(SaveStore::Open(file));
        EXPECT_EQ(SaveStore::LoadInt("Money", 500), 600);
        SaveStore::Close();
        EXPECT_THAT(log.Errors(), SizeIs(1));

        // A time stamp to the second, in UTC form. regex_match needs the whole name to fit, so a
        // "-wal" moved along with the file isn't counted as a second one.
        const std::regex asideName("save\\.db\\.corrupt-[0-9]{8}T[0-9]{6}Z");
        std::vector<fs::path> asides;
        for (const fs::path& path : FilesIn(dir))
            if (std::regex_match(path.filename().string(), asideName))
                asides.push_back(path);
        ASSERT_THAT(asides, SizeIs(1));
        const fs::path aside = asides[0];
        // Compared before the connection below opens the pair, since SQLite may fold the WAL into
        // the main file when that connection closes.
        EXPECT_EQ(ReadBytes(aside), bytes);
        if (hasWal) {
            EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), wal);
            sqlite3* db = nullptr;
            // SQLite looks for a WAL under the database's own name plus "-wal". The table is found
            // only if both files were moved under matching names.
            ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "SELECT name FROM people", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
    }
}

// A store of 200 lists, with the key "Money".
void MakeStore(const fs::path& file, const char* prefix, int ints, int money) {
    ASSERT_TRUE(SaveStore::Open(file));
    {
        SaveStore::Batch batch;
        for (int i = 0; i < 200; ++i)
            SaveStore::SaveIntList(prefix + std::to_string(i), std::vector<int>(ints, i));
        SaveStore::SaveInt("Money", money);
        batch.Commit();
    }
    SaveStore::Close();
}

TEST_F(SaveStoreTest, AWalThatDoesNotFitGoesAsideAloneAndOneThatFitsIsAppliedWithACopyKept) {
    // Another store's -wal, whose pages do not fit this one's.
    MakeStore(file_, "area", 200, 600);
    const fs::path other = dir_ / "other.db";
    // Lists of 75 ints take 300 bytes each, against 800 in file_, so the two stores lay out their
    // pages differently.
    MakeStore(other, "zone", 75, 1);
    // The new value is 300 bytes, as long as the 75 ints it replaces, and keepWal leaves the
    // change in other.db-wal.
    RawExec(other, "UPDATE save_keys SET value = zeroblob(300) WHERE key = 'zone7'", true);
    const std::string wal = ReadBytes(WithSuffix(other, "-wal"));
    // A WAL file begins with a 32-byte header, so anything longer has page data in it.
    ASSERT_GT(wal.size(), 32u);
    WriteBytes(WithSuffix(file_, "-wal"), wal);
    {
        LogCapture log;
        ASSERT_TRUE(SaveStore::Open(file_));
        // The store must read exactly as it did before the alien -wal was put beside it.
        EXPECT_EQ(SaveStore::LoadInt("Money", 0), 600);
        EXPECT_EQ(SaveStore::LoadIntList("area150", {}), std::vector<int>(200, 150));
        ASSERT_THAT(log.Errors(), SizeIs(1));
        const std::string error = log.Errors()[0];
        EXPECT_EQ(error.rfind("save store: " + file_.string() + "-wal does not fit the store (", 0),
                  0u)
            << error;
        EXPECT_THAT(error, HasSubstr("; moved aside as " + file_.string() + "-wal.corrupt-"));
        EXPECT_LT(error.size(), 400u) << "one short line";
        SaveStore::Close();
    }
    std::vector<fs::path> asides;
    for (const fs::path& path : FilesIn(dir_))
        if (path.filename().string().find(".corrupt-") != std::string::npos)
            asides.push_back(path);
    ASSERT_THAT(asides, SizeIs(1));
    EXPECT_EQ(ReadBytes(asides[0]), wal) << "the -wal aside as it was";

    // The store's own -wal, or a copy's: applied, the store without it kept beside.
    RawExec(file_, "UPDATE save_keys SET value = 700 WHERE key = 'Money'", true);
    // At this point 700 is only in the -wal, while the main file still says 600.
    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(file_));
    EXPECT_EQ(SaveStore::LoadInt("Money", 0), 700);
    EXPECT_THAT(log.Errors(), IsEmpty());
    // Applying a WAL that fits is reported as information, not as an error.
    ASSERT_THAT(log.Infos(), SizeIs(1));
    EXPECT_THAT(log.Infos()[0], HasSubstr("kept as " + file_.string() + ".before-wal"));
    SaveStore::Close();
    // The copy kept beside is a full store of its own, holding the state from before the WAL was
    // applied: 600.
    ASSERT_TRUE(SaveStore::Open(WithSuffix(file_, ".before-wal")));
    EXPECT_EQ(SaveStore::LoadInt("Money", 0), 600);
}

TEST_F(SaveStoreTest, AStoreLockedByAnotherProgramIsTriedForAWhileThenLeftAsItIs) {
    MakeStore(file_, "area", 10, 600);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The switch to DELETE mode matters: in WAL mode a writer doesn't shut out readers, whereas
    // with a rollback journal BEGIN EXCLUSIVE blocks them as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        // The second argument is the time to keep trying in milliseconds: 300 shows up as "0.3 s"
        // in the message.
        EXPECT_FALSE(SaveStore::Open(file_, 300));
        ASSERT_THAT(log.Errors(), SizeIs(1));
        EXPECT_EQ(log.Errors()[0].rfind("save store: cannot open " + file_.string() + ": ", 0), 0u)
            << log.Errors()[0];
        EXPECT_THAT(log.Errors()[0], HasSubstr("(tried for 0.3 s)"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A locked file is not a bad file, so nothing may have been moved aside or created next to it.
    EXPECT_THAT(FilesIn(dir_), ElementsAre(file_));
    ASSERT_TRUE(SaveStore::Open(file_));
    EXPECT_EQ(SaveStore::LoadInt("Money", 0), 600);
}

TEST_F(SaveStoreTest, ASecondBadFileNeverReplacesTheFirst) {
    WriteBytes(file_, "first bad file");
    ASSERT_TRUE(SaveStore::Open(file_));
    SaveStore::Close();
    WriteBytes(file_, "second bad file");
    LogCapture log;
    // Both moves can fall within the same second, and the time stamp in the name has no finer
    // step. Both contents must be there all the same.
    ASSERT_TRUE(SaveStore::Open(file_));
    std::vector<std::string> contents;
    for (const fs::path& path : FilesIn(dir_))
        if (path.string().find(".corrupt-") != std::string::npos)
            contents.push_back(ReadBytes(path));
    // The listing is ordered by file name, which says nothing about the contents, so these are
    // sorted for the comparison.
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents, ElementsAre("first bad file", "second bad file"));
}

TEST_F(SaveStoreTest, AnEmptyFileOrMissingDirectoriesBecomeANewStore) {
    LogCapture log;
    // An empty file holds no progress to lose, so it becomes a store in place, with no error and
    // no copy set aside.
    WriteBytes(file_, "");
    EXPECT_TRUE(SaveStore::Open(file_));
    SaveStore::SaveInt("a", 1);
    const fs::path deep = dir_ / "x" / "y" / "save.db";
    // Opened without closing the first store; the last check shows that the save made there was
    // kept.
    EXPECT_TRUE(SaveStore::Open(deep));
    SaveStore::SaveInt("a", 2);
    SaveStore::Close();
    EXPECT_THAT(log.Lines(), IsEmpty());
    // Also proves that no -wal or .corrupt- file is left after closing.
    EXPECT_THAT(FilesIn(dir_), ElementsAre(file_, dir_ / "x"));
    EXPECT_TRUE(SaveStore::Open(file_));
    EXPECT_EQ(SaveStore::LoadInt("a", 0), 1);
}

TEST_F(SaveStoreTest, AStoreThatCannotBeOpenedGivesDefaultsAndNeverCrashes) {
    fs::create_directories(dir_ / "taken");
    WriteBytes(dir_ / "plain", "a file, not a directory");
    // In the first case a directory lies where the file should be; in the second a plain file lies
    // where the parent directory should be. Each fails with its own message.
    const struct {
        fs::path File;
        const char* Error;
    } cases[] = {
        {dir_ / "taken", "save store: cannot open "},
        {dir_ / "plain" / "save.db", "save store: cannot create the directory "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        LogCapture log;
        EXPECT_FALSE(SaveStore::Open(c.File));
        EXPECT_FALSE(SaveStore::IsOpen());
        ASSERT_THAT(log.Errors(), SizeIs(1));
        EXPECT_EQ(log.Errors()[0].rfind(c.Error, 0), 0u) << log.Errors()[0];
        // Drops the message from Open, so the check below counts only what using the closed store
        // logs.
        log.Clear();
        {
            // With no store open, the batch and its Commit log nothing; the one error comes from
            // the save, and the loads just give defaults.
            SaveStore::Batch batch;
            SaveStore::SaveInt("Money", 5);
            batch.Commit();
        }
        EXPECT_EQ(SaveStore::LoadInt("Money", 500), 500);
        EXPECT_FALSE(SaveStore::HasKey("Money"));
        EXPECT_THAT(log.Errors(), ElementsAre("save store: not open; key \"Money\" was not saved"));
    }
    // The failed Open must leave what was in its way untouched.
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    EXPECT_EQ(ReadBytes(dir_ / "plain"), "a file, not a directory");
}

// The child saves batches of equal values and reports each one after Commit returns.
[[noreturn]] void SaveBatchesForever(const fs::path& file, int report) {
    // If the test process dies first, the kernel kills this child too, instead of leaving it
    // saving on its own.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // _exit ends the child without running the exit handlers and stream flushing it inherited from
    // the test process. The code appears in the parent's failure message.
    if (!SaveStore::Open(file))
        _exit(3);
    for (int round = 1; round < 10000000; ++round) {
        SaveStore::Batch batch;
        for (int k = 0; k < 20; ++k)
            SaveStore::SaveInt(Key("k", k), round);
        // The length follows the round, from 0 to 49, so the list grows, shrinks and is at times
        // empty; a mix of two rounds would show.
        SaveStore::SaveIntList("list", std::vector<int>(round % 50, round));
        SaveStore::SaveFloat("money", static_cast<float>(round) + 0.5f);
        batch.Commit();
        // Sent only after Commit has returned, so each number the parent reads stands for a batch
        // that must be in the file. A write this small reaches a pipe whole or not at all.
        if (write(report, &round, sizeof round) != sizeof round)
            _exit(4);
    }
    _exit(0);
}

// Empties the pipe and returns the newest round, or 0 if nothing was left. The loop ends at end of
// file, which comes once no process holds the write end, so the caller must have closed its own
// copy and the child must be dead.
int LastReported(int report) {
    int last = 0;
    int value = 0;
    while (read(report, &value, sizeof value) == sizeof value)
        last = value;
    return last;
}

TEST_F(SaveStoreTest, AKilledGameLeavesAWholeBatchAndEverySaveThatReturned) {
    // Seeded afresh each time, so the kill lands at different points from run to run.
    std::mt19937 random(std::random_device{}());
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        const fs::path file = dir_ / ("kill" + std::to_string(run) + ".db");
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        // No store is open in the parent here, since each pass closes its own at the end: an
        // SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipes[0]);
            SaveBatchesForever(file, pipes[1]);
        }
        // Without this the parent would itself keep the write end open, and LastReported would
        // wait forever.
        close(pipes[1]);
        int first = 0;
        // Blocks until the first batch is committed, so the file surely holds a store by the time
        // of the kill.
        ASSERT_EQ(read(pipes[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child must have died from the signal; an exit of its own means that opening (3) or
        // reporting (4) failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);
        // If the child reported just one round, it was already read into first and LastReported
        // gives 0.
        const int reported = std::max(first, LastReported(pipes[0]));
        close(pipes[0]);

        LogCapture log;
        ASSERT_TRUE(SaveStore::Open(file));
        // One key tells which round the file holds; all the other values must then belong to that
        // same round.
        const int round = SaveStore::LoadInt("k0", -1);
        // The batch that was committing when the kill came may or may not have landed.
        EXPECT_TRUE(round == reported || round == reported + 1) << round << " vs " << reported;
        for (int k = 1; k < 20; ++k)
            EXPECT_EQ(SaveStore::LoadInt(Key("k", k), -1), round) << k;
        EXPECT_EQ(SaveStore::LoadIntList("list", {-1}), std::vector<int>(round % 50, round));
        EXPECT_EQ(SaveStore::LoadFloat("money", -1.0f), static_cast<float>(round) + 0.5f);
        EXPECT_THAT(log.Errors(), IsEmpty());
        // At most the word that the killed run's -wal was applied.
        for (const std::string& line : log.Infos())
            EXPECT_THAT(line, HasSubstr("applied the saves in " + file.string() + "-wal"));
        SaveStore::Close();
    }
}

// Holds the store's write lock through a connection of its own, as another copy of the game
// would, until released.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
        // write.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { Release(); }
    // A second call does nothing, so the destructor may follow an explicit Release.
    void Release() {
        if (!db_)
            return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    // Null once the lock is released.
    sqlite3* db_ = nullptr;
};

TEST_F(SaveStoreTest, SavesThatMeetALockAreKeptAndLandWithTheNextSave) {
    ASSERT_TRUE(SaveStore::Open(file_));
    LogCapture log;
    // Taken after Open, so the store itself opens unhindered and only the saves meet the lock.
    WriteLock lock(file_);
    {
        SaveStore::Batch batch;
        for (int k = 0; k < 11; ++k)
            SaveStore::SaveInt(Key("k", k), k);
        batch.Commit();
    }
    SaveStore::SaveIntList("area", {1, 2}); // still locked: kept with the batch, no new error
    ASSERT_THAT(log.Errors(), SizeIs(1)) << "one error for the batch, not one for each key";
    EXPECT_THAT(log.Errors()[0], HasSubstr("database is locked; kept to try again"));
    EXPECT_EQ(SaveStore::LoadInt("k3", -1), 3) << "a kept save reads back";
    EXPECT_THAT(SaveStore::LoadIntList("area", {}), ElementsAre(1, 2));

    lock.Release();
    // This save is the first to find the lock gone, and it has to bring the kept ones along.
    SaveStore::SaveBool("later", true);
    EXPECT_THAT(log.Errors(), SizeIs(1));
    // Until now the values could have come from the kept saves; after reopening they must come
    // from the file.
    Reopen();
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(SaveStore::LoadInt(Key("k", k), -1), k) << k;
    EXPECT_THAT(SaveStore::LoadIntList("area", {}), ElementsAre(1, 2));
    EXPECT_TRUE(SaveStore::LoadBool("later", false));
}

TEST_F(SaveStoreTest, SavesStillLockedOutAtCloseAreReportedLost) {
    ASSERT_TRUE(SaveStore::Open(file_));
    // Saved before the lock is taken, so it must survive the failure of the later ones.
    SaveStore::SaveInt("kept", 1);
    LogCapture log;
    WriteLock lock(file_);
    SaveStore::SaveInt("money", 2);
    SaveStore::SaveInt("level", 3);
    // Close returns false to report that saves were lost. The message lists the keys in
    // alphabetical order, not in the order they were saved.
    EXPECT_FALSE(SaveStore::Close());
    EXPECT_THAT(log.Errors().back(), HasSubstr("keys \"level\", \"money\" could not be saved to " +
                                               file_.string() + " and are lost"));
    lock.Release();
    ASSERT_TRUE(SaveStore::Open(file_));
    EXPECT_EQ(SaveStore::LoadInt("kept", -1), 1);
    EXPECT_FALSE(SaveStore::HasKey("money"));
    // With nothing left to write, Close reports success.
    EXPECT_TRUE(SaveStore::Close());
}

// Run by a user who may read the store and its folder but write neither.
int OpenReadOnlyAsAnotherUser(const fs::path& file) {
    // Permission bits don't hold root back, so root becomes an ordinary user. The group goes
    // first, because after setuid the process may no longer change it.
    if (getuid() == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 10;
    } else {
        // An ordinary user instead takes away its own write permission, on the folder too, since
        // SQLite creates its journal files beside the database.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    LogCapture log;
    if (!SaveStore::Open(file))
        return 11;
    if (SaveStore::LoadInt("money", -1) != 120 || SaveStore::LoadIntList("area", {}).size() != 3)
        return 12;
    SaveStore::SaveInt("money", 5);
    {
        SaveStore::Batch batch;
        SaveStore::SaveInt("level", 2);
        batch.Commit();
    }
    // Close returns true: saves to a read-only store are announced once as not being kept, not
    // reported as lost at the end.
    if (!SaveStore::Close())
        return 13;
    const std::vector<std::string> errors = log.Errors();
    // One message must cover the open, the single save and the batch together.
    if (errors.size() != 1 ||
        errors[0] != "save store: " + file.string() +
                         " is read-only: progress is loaded from it but will not be saved")
        return 14;
    return 0;
}

TEST_F(SaveStoreTest, AReadOnlyStoreIsLoadedAndSaysOnceThatProgressIsNotSaved) {
    ASSERT_TRUE(SaveStore::Open(file_));
    SaveStore::SaveInt("money", 120);
    SaveStore::SaveIntList("area", {1, 2, 3});
    // Closed before the fork, so the child inherits no open connection and the bytes read next are
    // final.
    SaveStore::Close();
    const std::string before = ReadBytes(file_);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Giving up root can't be undone within a process, so the check runs in a child and answers
    // through its exit code.
    if (child == 0)
        _exit(OpenReadOnlyAsAnotherUser(file_));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 11: not opened, 12: progress not loaded, 13: a save was reported lost, 14: other messages
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child may have removed write permission from the folder, and that outlasts it; TearDown
    // needs it back to delete the files.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(file_), before);
    // The read-only run may leave no -wal, copy or other file behind.
    EXPECT_EQ(FilesIn(dir_), std::vector<fs::path>{file_});
}

} // namespace
