/*
 * Forwards typed loads and saves to one process-wide SaveStoreFile, held in file_ and null while
 * no store is open; loads then give the fallback and saves log an error. Floats cross this layer
 * as their 32-bit pattern, so the file below handles scalars as integers only. Opening a store
 * closes the current one first and advances generation_, which a Batch remembers so that it ends
 * only a batch of the store it began on.
 */
#include "platform/save/SaveStore.h"

#include <bit>
#include <string>

#include "platform/save/SaveStoreFile.h"
#include "platform/services/Log.h"

namespace engine {

std::unique_ptr<SaveStoreFile> SaveStore::file_;
std::uint64_t SaveStore::generation_ = 0;

namespace {

void LogNotOpen(std::string_view key) {
    Log::Error("save store: not open; key \"" + std::string(key) + "\" was not saved");
}

} // namespace

bool SaveStore::Open(const std::filesystem::path& file, int patience) {
    Close();
    file_ = SaveStoreFile::Open(file, patience);
    // Advances even when the open failed, so a batch from the closed store no longer matches. The
    // first open gives 1, which leaves 0 free to mean no store.
    ++generation_;
    return file_ != nullptr;
}

bool SaveStore::OpenInMemory() {
    Close();
    file_ = SaveStoreFile::OpenInMemory();
    ++generation_;
    return file_ != nullptr;
}

bool SaveStore::Close() {
    const bool saved = !file_ || file_->FlushBeforeClose();
    file_.reset();
    return saved;
}

bool SaveStore::IsOpen() {
    return file_ != nullptr;
}

float SaveStore::LoadFloat(std::string_view key, float fallback) {
    if (!file_)
        return fallback;
    const auto bits = file_->LoadScalar(key, SaveType::Float);
    // The exact bits come back: 1.0f is stored as 1065353216 and needs no rounding through text or
    // double.
    return bits ? std::bit_cast<float>(static_cast<std::uint32_t>(*bits)) : fallback;
}

bool SaveStore::LoadBool(std::string_view key, bool fallback) {
    if (!file_)
        return fallback;
    const auto value = file_->LoadScalar(key, SaveType::Bool);
    return value ? *value != 0 : fallback;
}

int SaveStore::LoadInt(std::string_view key, int fallback) {
    if (!file_)
        return fallback;
    const auto value = file_->LoadScalar(key, SaveType::Int);
    return value ? static_cast<int>(*value) : fallback;
}

std::vector<int> SaveStore::LoadIntArray(std::string_view key, std::vector<int> fallback) {
    if (!file_)
        return fallback;
    auto values = file_->LoadInts(key, SaveType::IntArray);
    return values ? std::move(*values) : std::move(fallback);
}

std::vector<int> SaveStore::LoadIntList(std::string_view key, std::vector<int> fallback) {
    if (!file_)
        return fallback;
    auto values = file_->LoadInts(key, SaveType::IntList);
    return values ? std::move(*values) : std::move(fallback);
}

bool SaveStore::HasKey(std::string_view key) {
    return file_ && file_->HasKey(key);
}

void SaveStore::SaveFloat(std::string_view key, float value) {
    if (!file_)
        return LogNotOpen(key);
    file_->SaveScalar(key, SaveType::Float, std::bit_cast<std::uint32_t>(value));
}

void SaveStore::SaveBool(std::string_view key, bool value) {
    if (!file_)
        return LogNotOpen(key);
    file_->SaveScalar(key, SaveType::Bool, value ? 1 : 0);
}

void SaveStore::SaveInt(std::string_view key, int value) {
    if (!file_)
        return LogNotOpen(key);
    file_->SaveScalar(key, SaveType::Int, value);
}

void SaveStore::SaveIntArray(std::string_view key, const std::vector<int>& value) {
    if (!file_)
        return LogNotOpen(key);
    file_->SaveInts(key, SaveType::IntArray, value);
}

void SaveStore::SaveIntList(std::string_view key, const std::vector<int>& value) {
    if (!file_)
        return LogNotOpen(key);
    file_->SaveInts(key, SaveType::IntList, value);
}

SaveStore::Batch::Batch() {
    if (file_ && file_->BeginBatch())
        store_ = generation_;
}

SaveStore::Batch::~Batch() {
    if (!done_ && Live())
        file_->EndBatch(false);
}

void SaveStore::Batch::Commit() {
    if (done_)
        return;
    // Set before the batch ends, so the destructor does not roll back after a commit and a second
    // Commit does nothing.
    done_ = true;
    if (Live())
        file_->EndBatch(true);
}

bool SaveStore::Batch::Live() const {
    // A batch opened on generation 1 and ended on generation 2 fails the comparison, so it leaves
    // the new store's batches alone.
    return store_ != 0 && store_ == generation_ && file_ && file_->BatchDepth() > 0;
}

} // namespace engine
