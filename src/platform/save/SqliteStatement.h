#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace engine {

// A prepared SQLite statement, finalized with its owner. Bindings and results are only valid
// until the next Reset.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; the statement is empty on failure.
    int Prepare(sqlite3* db, std::string_view sql);
    bool Valid() const { return statement_ != nullptr; }

    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    void BindBlob(int index, std::span<const std::byte> bytes);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ends the statement's read or write and clears its bindings, so it holds no lock.
    void Reset();

    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;
    std::span<const std::byte> ColumnBlob(int column) const;

private:
    void Finalize();

    sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement when the scope that used it ends.
class SqliteReset {
public:
    explicit SqliteReset(SqliteStatement& statement) : statement_(statement) {}
    ~SqliteReset() { statement_.Reset(); }
    SqliteReset(const SqliteReset&) = delete;
    SqliteReset& operator=(const SqliteReset&) = delete;

private:
    SqliteStatement& statement_;
};

} // namespace engine
