#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "platform/save/SqliteStatement.h"

namespace engine {

// The type tag kept beside every stored value. The numbers are part of the file format.
enum class SaveType : std::int64_t { Float = 1, Bool = 2, Int = 3, IntArray = 4, IntList = 5 };

std::string_view SaveTypeName(SaveType type);

// One open save store: an SQLite file holding the table save_keys(key, type, value).
//
// Scalars are stored as integers (a float as its 32 bits, so it comes back bit for bit); arrays
// and lists as blobs of 32-bit little-endian ints. The file is in WAL mode with synchronous=NORMAL:
// a save that returned has reached the operating system, so it survives the game being killed; a
// power cut may lose the last saves but never leaves a half-written batch. A full sync per save
// would cost milliseconds on a phone for a risk the game does not need to cover.
class SaveStoreFile {
public:
    // Opens or creates the store, moving an unreadable file aside first. Logs and returns null
    // when no store could be opened.
    static std::unique_ptr<SaveStoreFile> Open(const std::filesystem::path& file);
    static std::unique_ptr<SaveStoreFile> OpenInMemory();
    ~SaveStoreFile();
    SaveStoreFile(const SaveStoreFile&) = delete;
    SaveStoreFile& operator=(const SaveStoreFile&) = delete;

    // The stored value when the key holds one of the asked type; otherwise nothing, with an error
    // line when the key exists but cannot be used.
    std::optional<std::int64_t> LoadScalar(std::string_view key, SaveType type);
    std::optional<std::vector<int>> LoadInts(std::string_view key, SaveType type);
    bool HasKey(std::string_view key);

    void SaveScalar(std::string_view key, SaveType type, std::int64_t value);
    void SaveInts(std::string_view key, SaveType type, const std::vector<int>& values);

    // Batches nest as savepoints; the outermost one's end commits or rolls back.
    bool BeginBatch();
    void EndBatch(bool commit);
    int BatchDepth() const { return batchDepth_; }

    static constexpr std::int64_t ApplicationId = 0x54696465; // "Tide"
    static constexpr std::int64_t SchemaVersion = 1;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    SaveStoreFile(Connection db, std::string where);
    static bool ReplaceBadFile(const std::filesystem::path& file, const std::string& reason,
                               Connection& db);
    static std::unique_ptr<SaveStoreFile> Start(Connection db, std::string where, bool create);
    bool Configure();
    bool CreateTables();
    bool Prepare();
    bool Exec(const char* sql, std::string_view what);
    bool Fetch(std::string_view key, SaveType type);
    void Store(std::string_view key, SaveType type);
    std::string Failure() const;

    Connection db_;
    std::string where_;
    SqliteStatement load_;
    SqliteStatement save_;
    SqliteStatement has_;
    int batchDepth_ = 0;
};

} // namespace engine
