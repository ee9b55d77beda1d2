#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
// A save that cannot land (another program holds the write lock, the disk is full) is kept in
// memory, read back by loads, and tried again with the next save and once more before the store
// closes; only then is it lost, with an error naming the keys. A batch collects its saves in
// memory and writes them in one transaction at its end, so it waits for the lock at most once.
// A store that can be read but not written (a read-only file or folder) is loaded as it is, and
// says once that progress will not be saved.
//
// Scalars are stored as integers (a float as its 32 bits, so it comes back bit for bit); arrays
// and lists as blobs of 32-bit little-endian ints. The file is in WAL mode with synchronous=NORMAL:
// a save that returned has reached the operating system, so it survives the game being killed; a
// power cut may lose the last saves but never leaves a half-written batch. A full sync per save
// would cost milliseconds on a phone for a risk the game does not need to cover.
class SaveStoreFile {
public:
    // Opens or creates the store, moving an unreadable file aside first. A store that exists
    // but cannot be opened yet (another program's lock, no room for the files beside it) is
    // tried again for up to patience milliseconds. Logs and returns null when no store could be
    // opened.
    //
    // A -wal with saves in it (left by a run that did not close) is applied, and the store as it
    // was without it is kept first as NAME.before-wal: a -wal that applies cleanly cannot be told
    // from the store's own, whatever store it came from. When the store cannot be read with its
    // -wal but can without, only the -wal (with its -shm) is moved aside.
    static std::unique_ptr<SaveStoreFile> Open(const std::filesystem::path& file, int patience);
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

    // Batches nest; the outermost one's end writes or drops what they saved.
    bool BeginBatch();
    void EndBatch(bool commit);
    int BatchDepth() const { return static_cast<int>(batchMarks_.size()); }

    bool ReadOnly() const { return readOnly_; }
    // Saves kept because they could not land yet.
    std::size_t KeptCount() const { return kept_.size(); }
    // Tries the kept saves a last time, waiting for the lock a bounded time; false (with an
    // error naming the keys) when they are lost.
    bool FlushBeforeClose();

    // How long a write waits for another program's lock: once per save or batch, and once more
    // before closing. While saves are kept, later tries do not wait.
    static constexpr int LockWaitMilliseconds = 1000;

    static constexpr std::int64_t ApplicationId = 0x54696465; // "Tide"
    static constexpr std::int64_t SchemaVersion = 1;

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    // A save waiting to be written.
    struct Pending {
        SaveType Type = SaveType::Int;
        std::int64_t Scalar = 0;
        std::vector<int> Ints;
    };
    using PendingSaves = std::map<std::string, Pending, std::less<>>;

    SaveStoreFile(Connection db, std::string where);
    static bool ReplaceBadFile(const std::filesystem::path& file, const std::string& reason,
                               Connection& db);
    static bool SetWalAside(const std::filesystem::path& file, const std::string& reason,
                            Connection& db);
    static std::unique_ptr<SaveStoreFile> Start(Connection db, std::string where, bool create);
    static std::unique_ptr<SaveStoreFile> OpenReadOnly(const std::filesystem::path& file);
    bool Configure();
    bool CreateTables();
    bool Prepare();
    bool Exec(const char* sql, std::string_view what);
    bool Fetch(std::string_view key, SaveType type);
    const Pending* Unwritten(std::string_view key) const;
    void Save(std::string_view key, Pending value);
    bool Write(int waitMilliseconds);
    bool WriteRows();
    std::string KeptKeys() const;
    std::string Failure() const;

    Connection db_;
    std::string where_;
    SqliteStatement load_;
    SqliteStatement save_;
    SqliteStatement has_;
    bool readOnly_ = false;
    bool failing_ = false;                 // the last write failed: saves are kept
    PendingSaves batch_;                   // saves of the open batch
    std::vector<PendingSaves> batchMarks_; // batch_ as each open batch found it
    PendingSaves kept_;                    // saves that could not land yet
};

} // namespace engine
