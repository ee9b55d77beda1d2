/*
 * Owns one SQLite statement handle and turns SQLite's C calls into views, spans and strings. A
 * caller prepares once, then binds, steps and reads columns, and resets before binding the next
 * values. Prepare and Step hand SQLite's result codes back unchanged.
 */
#include "platform/save/SqliteStatement.h"

#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() {
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old handle must go before the new one is taken, or it would leak.
        Finalize();
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    Finalize();
    // The length is passed along, so sql needs no terminating zero.
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must
    // outlive the steps that use it.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindBlob(int index, std::span<const std::byte> bytes) {
    // An empty span may have no data pointer, which SQLite would store as NULL.
    if (bytes.empty())
        sqlite3_bind_zeroblob(statement_, index, 0);
    else
        sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the bindings, which would leave pointers into caller memory
    // behind.
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

// The span points into SQLite's own memory, so copy the bytes before the next Step or Reset. NULL
// and a zero-length blob both come back empty.
std::span<const std::byte> SqliteStatement::ColumnBlob(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (!data || size <= 0)
        return {};
    return {static_cast<const std::byte*>(data), static_cast<std::size_t>(size)};
}

void SqliteStatement::Finalize() {
    // Finalizing null does nothing, so empty and moved-from statements need no check.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

} // namespace engine
