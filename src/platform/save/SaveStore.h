#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SaveStoreFile;

// The process-wide save store: typed keys (float, bool, int, array of int, list of int) in an
// SQLite file. Every save is durable once it returns, unless it could not land (it is then kept
// and tried again, see SaveStoreFile); a Batch lands atomically. SaveStoreFile describes the file
// format and how durable a save is.
class SaveStore {
public:
    // How long an open keeps trying a store that exists but cannot be opened yet.
    static constexpr int OpenPatienceMilliseconds = 5000;

    // Opens, creating when missing. A file that is not a readable store is moved aside as
    // NAME.corrupt-TIMESTAMP with an error line, and an empty store takes its place; a -wal
    // that does not fit a whole store goes aside alone (SaveStoreFile::Open). Returns false only
    // when no store could be opened, after trying for `patience` milliseconds; loads then yield
    // defaults and saves log an error. Ignores SIGXFSZ: a file size limit fails a save as a full
    // disk does.
    static bool Open(const std::filesystem::path& file, int patience = OpenPatienceMilliseconds);
    // A store that lives in memory only (tests, tools).
    static bool OpenInMemory();
    // Tries once more, for a bounded time, the saves that could not land yet; false when they
    // are lost (an error line names them).
    static bool Close();
    static bool IsOpen();

    // The stored value, or the fallback when the key is absent. A key stored with another type
    // yields the fallback and an error line.
    static float LoadFloat(std::string_view key, float fallback);
    static bool LoadBool(std::string_view key, bool fallback);
    static int LoadInt(std::string_view key, int fallback);
    static std::vector<int> LoadIntArray(std::string_view key, std::vector<int> fallback);
    static std::vector<int> LoadIntList(std::string_view key, std::vector<int> fallback);
    static bool HasKey(std::string_view key);

    // Replaces any earlier value of the key, whatever its type.
    static void SaveFloat(std::string_view key, float value);
    static void SaveBool(std::string_view key, bool value);
    static void SaveInt(std::string_view key, int value);
    static void SaveIntArray(std::string_view key, const std::vector<int>& value);
    static void SaveIntList(std::string_view key, const std::vector<int>& value);

    // Saves made while a Batch lives land together at Commit, or not at all. A batch opened
    // inside another joins it.
    class Batch {
    public:
        Batch();
        ~Batch(); // rolls back when Commit was not called
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit();

    private:
        bool Live() const;

        bool done_ = false;
        std::uint64_t store_ = 0; // the store generation it was opened on; 0 when none was
    };

private:
    static std::unique_ptr<SaveStoreFile> file_;
    static std::uint64_t generation_; // counts opened stores, so a batch never ends another's
};

} // namespace engine
