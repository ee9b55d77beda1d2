/*
 * Keeps typed keys in one SQLite table and decides what to do with a file that does not hold such
 * a table. Opening probes the file read-only first; the verdict then leads to using it, creating
 * tables, moving it or its -wal aside, or giving up. Saves go through two maps: batch_ collects
 * them while a batch is open, and kept_ holds those due for the database until a transaction
 * lands. Loads look in batch_, then kept_, then the table, so a caller sees its latest save even
 * while the disk refuses it.
 */
#include "platform/save/SaveStoreFile.h"

#include <bit>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <span>
#include <system_error>
#include <thread>
#include <type_traits>

#include <unistd.h>

#include "platform/services/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* CreateSchema = "CREATE TABLE save_keys ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL, "
                                     "value BLOB) WITHOUT ROWID";
constexpr const char* ExpectedColumns = "key,type,value";
// Companions SQLite keeps beside the main file; they travel with it when it is moved aside.
constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

// The verdict decides the fate of the file. Empty gets tables, NotAStore is moved aside and
// replaced, and Unopenable is tried again and then left where it is, because a lock or an I/O
// error says nothing about the content.
enum class Verdict { Store, Empty, NotAStore, Unopenable };

// Reason stays empty for Store and Empty; OpenReadOnly relies on that to word its message.
struct Probe {
    Verdict Result;
    std::string Reason;
};

std::string Quoted(std::string_view key) {
    std::string out(1, '"');
    out.append(key);
    out += '"';
    return out;
}

// The first column of a one-row query; out keeps its value when there is no row.
template <class T> int QueryValue(sqlite3* db, const char* sql, T& out) {
    SqliteStatement statement;
    if (const int rc = statement.Prepare(db, sql); rc != SQLITE_OK)
        return rc;
    const int rc = statement.Step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    if constexpr (std::is_same_v<T, std::string>)
        out = statement.ColumnText(0);
    else
        out = statement.ColumnInt64(0);
    return SQLITE_OK;
}

// One short line: SQLite's checks may answer with many.
std::string Short(std::string reason) {
    constexpr std::size_t Limit = 120;
    for (char& c : reason)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    // The three dots come on top of the limit, so a text of 200 bytes ends up as 123.
    if (reason.size() > Limit) {
        reason.resize(Limit);
        reason += "...";
    }
    return reason;
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// A failed read: bad content is a verdict on the file, anything else (I/O, locks) is not.
Probe ReadFailure(sqlite3* db, int rc) {
    // Connections here report extended codes, which carry the primary code in the low byte.
    // SQLITE_CORRUPT_VTAB, for instance, is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB)
        return {Verdict::NotAStore, "not an SQLite database"};
    if (primary == SQLITE_CORRUPT)
        return {Verdict::NotAStore, "damaged: " + Short(ErrorText(db))};
    return {Verdict::Unopenable, ErrorText(db)};
}

// Checks from the general to the particular, so the reason names the first thing that differs:
// another program's database is reported by its application id before its version or tables are
// looked at. Column names must match in order as well; a missing table lists no columns and fails
// the same comparison.
Probe InspectSchema(sqlite3* db) {
    std::int64_t application = 0;
    std::int64_t version = 0;
    std::string columns;
    if (const int rc = QueryValue(db, "PRAGMA application_id", application); rc != SQLITE_OK)
        return ReadFailure(db, rc);
    if (const int rc = QueryValue(db, "PRAGMA user_version", version); rc != SQLITE_OK)
        return ReadFailure(db, rc);
    if (application != SaveStoreFile::ApplicationId)
        return {Verdict::NotAStore,
                "a database of another kind (application id " + std::to_string(application) + ")"};
    if (version != SaveStoreFile::SchemaVersion)
        return {Verdict::NotAStore, "unknown schema version " + std::to_string(version)};
    const char* sql = "SELECT group_concat(name, ',') FROM pragma_table_info('save_keys')";
    if (const int rc = QueryValue(db, sql, columns); rc != SQLITE_OK)
        return ReadFailure(db, rc);
    if (columns != ExpectedColumns)
        return {Verdict::NotAStore, "wrong schema: no table save_keys(key, type, value)"};
    return {Verdict::Store, {}};
}

// quick_check answers with a single row "ok" for a sound database and otherwise with rows that
// describe problems. Only the first row is read, which is enough for a verdict and a reason.
Probe CheckPages(sqlite3* db) {
    std::string result;
    if (const int rc = QueryValue(db, "PRAGMA quick_check", result); rc != SQLITE_OK)
        return ReadFailure(db, rc);
    if (result != "ok")
        return {Verdict::NotAStore, "damaged: " + Short(result)};
    return {Verdict::Store, {}};
}

// Reads the file without writing to it, so a bad one can be moved aside untouched.
Probe Inspect(sqlite3* db) {
    // Closing the last connection normally folds the -wal into the main file, which would change a
    // file that may yet be moved aside. This setting and query_only below stay on the connection
    // until Configure turns them off.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    std::int64_t objects = 0;
    // SQLite puts off reading the file until the first statement, so this query is where a file
    // that is no database shows itself, although opening the handle succeeded.
    if (const int rc = QueryValue(db, "SELECT count(*) FROM sqlite_schema", objects);
        rc != SQLITE_OK)
        return ReadFailure(db, rc);
    std::int64_t application = 0;
    std::int64_t version = 0;
    QueryValue(db, "PRAGMA application_id", application);
    QueryValue(db, "PRAGMA user_version", version);
    // A file with no tables and no marks holds nothing to lose: a store being created.
    if (objects == 0 && application == 0 && version == 0)
        return {Verdict::Empty, {}};
    // The page check reads through the whole database, so it comes last and runs only when the
    // marks and columns are right.
    if (Probe schema = InspectSchema(db); schema.Result != Verdict::Store)
        return schema;
    return CheckPages(db);
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Appends to the full name instead of replacing the extension: save.db with "-wal" gives
// save.db-wal, the name SQLite itself uses.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// A -wal longer than its header holds saves not yet in the main file.
bool HasWalSaves(const fs::path& file) {
    constexpr std::uintmax_t HeaderBytes = 32;
    std::error_code code;
    const std::uintmax_t size = fs::file_size(WithSuffix(file, "-wal"), code);
    // A missing -wal sets code and so counts as having no saves.
    return !code && size > HeaderBytes;
}

fs::path WithoutWalName(const fs::path& file) {
    return WithSuffix(file, ".before-wal");
}

// A -wal that applies cleanly cannot be told from the store's own, so the store as it was
// without it is kept before it is applied.
bool KeepCopyWithoutWal(const fs::path& file) {
    // True means that a fresh copy was made in this call. Open uses that to tell whether a copy
    // exists that it may fall back on; a copy left by an earlier run is overwritten here, or is
    // not considered.
    std::error_code code;
    if (!fs::is_regular_file(file, code) || !HasWalSaves(file))
        return false;
    fs::copy_file(file, WithoutWalName(file), fs::copy_options::overwrite_existing, code);
    if (code)
        Log::Error("save store: cannot keep a copy of " + file.string() +
                   " before its -wal: " + code.message());
    return !code;
}

// A file size limit must fail the write (handled as a full disk), not end the game.
void IgnoreFileSizeSignal() {
    // The static initializer runs once per process, so opening further stores does not set the
    // handler again.
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

// Looks at the companions too, because MoveAside renames them along with the main file and would
// overwrite a companion left under the target name.
bool AnyExists(const fs::path& file) {
    std::error_code error;
    if (fs::exists(file, error))
        return true;
    for (const char* companion : Companions)
        if (fs::exists(WithSuffix(file, companion), error))
            return true;
    return false;
}

// NAME.corrupt-TIMESTAMP, with a counter when several bad files meet in one second.
fs::path AsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".corrupt-" + Timestamp());
    fs::path target = base;
    // Counting starts at 2, so three bad files within one second get the plain name, then the name
    // with -2, then with -3.
    for (int n = 2; AnyExists(target); ++n)
        target = WithSuffix(base, std::string(1, '-').append(std::to_string(n)));
    return target;
}

// The main file goes first, so when that rename fails nothing has moved. The companions must
// follow it, since a -wal or -journal left behind would lie beside the new store that takes over
// the old name. An absent companion is no error; the first failing rename stops the rest, and
// target is set in either case.
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
    target = AsideName(file);
    std::error_code code;
    fs::rename(file, target, code);
    if (code) {
        error = code.message();
        return false;
    }
    for (const char* companion : Companions) {
        const fs::path from = WithSuffix(file, companion);
        if (fs::exists(from, code))
            fs::rename(from, WithSuffix(target, companion), code);
        if (code) {
            error = "moving " + from.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

sqlite3* OpenHandle(const std::string& name, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use the same
    // connection at once. CREATE makes a missing file, which Inspect then reports as Empty.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, and the message lives in it, so the text is
        // taken before the handle is closed.
        error = ErrorText(db);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, SaveStoreFile::LockWaitMilliseconds);
    return db;
}

// Another program's lock, or no room yet for the files beside the store, may pass: the open is
// tried again until patience milliseconds have gone. db is the handle of the last try.
Probe OpenPatiently(const std::string& where, int patience, sqlite3*& db) {
    // The steady clock keeps the deadline right when the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience);
    for (;;) {
        std::string error;
        db = OpenHandle(where, error);
        const Probe probe = db ? Inspect(db) : Probe{Verdict::Unopenable, error};
        // The deadline is looked at only after a try, so even a patience of 0 gets one. A try may
        // itself wait for a lock, so the whole can run past the deadline. On return the handle,
        // which may be null, belongs to the caller; only handles of earlier tries are closed here.
        if (probe.Result != Verdict::Unopenable || std::chrono::steady_clock::now() >= deadline)
            return probe;
        sqlite3_close_v2(db);
        db = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool CreateParent(const fs::path& file) {
    const fs::path parent = file.parent_path();
    // A bare file name has no parent and lies in the current directory, which needs no creating.
    if (parent.empty())
        return true;
    std::error_code code;
    fs::create_directories(parent, code);
    if (code) {
        Log::Error("save store: cannot create the directory " + parent.string() + ": " +
                   code.message());
        return false;
    }
    return true;
}

// Whether this process may write the file and create the files SQLite keeps beside it.
bool Writable(const fs::path& file) {
    // SQLite creates the -wal and -shm files in this folder, so a writable file in a folder that
    // is not writable still counts as not writable.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code code;
    if (fs::exists(file, code) && access(file.c_str(), W_OK) != 0)
        return false;
    return access(folder.c_str(), W_OK) == 0;
}

// The file as an SQLite URI path: absolute, with everything but plain characters escaped.
std::string UriPath(const fs::path& file) {
    std::error_code code;
    const std::string path = fs::absolute(file, code).string();
    std::string out;
    for (const char c : path) {
        // The conversion is needed for bytes above 127: a negative char is not a valid argument
        // for isalnum and would give a negative index below. A space, 0x20, becomes %20. A '?' or
        // '#' left as it is would end the path within the URI.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c)) {
            out += c;
        } else {
            static constexpr char digits[] = "0123456789ABCDEF";
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    return out;
}

// Returns an empty text when the value in column 1 fits the type. The allowed range depends on the
// type: 2147483648 is a valid bit pattern for a float but too large for an int, and a bool takes
// only 0 and 1. A value that is not an integer, or lies outside its range, reaches the message at
// the end.
std::string ScalarProblem(SaveType type, const SqliteStatement& row) {
    if (row.ColumnType(1) == SQLITE_INTEGER) {
        const std::int64_t value = row.ColumnInt64(1);
        switch (type) {
        case SaveType::Float:
            if (value >= 0 && value <= std::numeric_limits<std::uint32_t>::max())
                return {};
            break;
        case SaveType::Bool:
            if (value == 0 || value == 1)
                return {};
            break;
        default:
            if (value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max())
                return {};
        }
    }
    return "holds a value that is not a valid " + std::string(SaveTypeName(type));
}

std::string IntsProblem(SaveType type, const SqliteStatement& row) {
    if (row.ColumnType(1) != SQLITE_BLOB)
        return "holds a value that is not a valid " + std::string(SaveTypeName(type));
    const std::size_t bytes = row.ColumnBlob(1).size();
    // 12 bytes are three ints; 10 bytes are refused, so LoadInts can divide the size without a
    // remainder.
    if (bytes % sizeof(std::int32_t) != 0)
        return "holds " + std::to_string(bytes) + " bytes, not a whole number of ints";
    return {};
}

// The test assumes that Float has the lowest tag and IntList the highest, with no gaps between
// them. A new type must keep to that, or its rows are refused or a tag without a type gets
// through.
bool KnownTag(std::int64_t tag) {
    return tag >= static_cast<std::int64_t>(SaveType::Float) &&
           tag <= static_cast<std::int64_t>(SaveType::IntList);
}

std::string TypeMismatch(SaveType stored, SaveType asked) {
    return "is stored as " + std::string(SaveTypeName(stored)) + ", asked for as " +
           std::string(SaveTypeName(asked));
}

void LogUnreadable(std::string_view key, const std::string& problem) {
    Log::Error("save store: key " + Quoted(key) + " " + problem + "; using the default");
}

// Why the current row cannot be read as the asked type; empty when it can.
std::string RowProblem(const SqliteStatement& row, SaveType asked) {
    const std::int64_t tag = row.ColumnInt64(0);
    // SQLite does not enforce declared column types, so text or a blob can sit in the tag column.
    // The column type and the range are therefore both checked before the number is cast to
    // SaveType.
    if (row.ColumnType(0) != SQLITE_INTEGER || !KnownTag(tag))
        return "has an unknown type tag " + row.ColumnText(0);
    const auto stored = static_cast<SaveType>(tag);
    if (stored != asked)
        return TypeMismatch(stored, asked);
    if (asked == SaveType::IntArray || asked == SaveType::IntList)
        return IntsProblem(asked, row);
    return ScalarProblem(asked, row);
}

} // namespace

std::string_view SaveTypeName(SaveType type) {
    switch (type) {
    case SaveType::Float:
        return "float";
    case SaveType::Bool:
        return "bool";
    case SaveType::Int:
        return "int";
    case SaveType::IntArray:
        return "array of int";
    case SaveType::IntList:
        return "list of int";
    }
    return "unknown";
}

std::unique_ptr<SaveStoreFile> SaveStoreFile::Open(const std::filesystem::path& file,
                                                   int patience) {
    // Must come before the first write, since the default action of the signal ends the process.
    IgnoreFileSizeSignal();
    if (!CreateParent(file))
        return nullptr;
    std::error_code code;
    const std::string where = file.string();
    // A directory or a device under this name is refused at once and stays where it is, instead of
    // being treated as a bad store and moved aside.
    if (fs::exists(file, code) && !fs::is_regular_file(file, code)) {
        Log::Error("save store: cannot open " + where + ": it is not a file");
        return nullptr;
    }
    if (fs::exists(file, code) && !Writable(file))
        return OpenReadOnly(file);
    // The copy has to be taken before any handle is opened on the file, while the main file is
    // still as the last run left it.
    const bool copied = KeepCopyWithoutWal(file);
    sqlite3* raw = nullptr;
    Probe probe = OpenPatiently(where, patience, raw);
    Connection db(raw);
    // On success SetWalAside has put a new handle on the repaired store into db, so the verdict
    // becomes Store and no tables are created. On failure the next branch takes over and the
    // verdict stays NotAStore.
    if (probe.Result == Verdict::NotAStore && copied && SetWalAside(file, probe.Reason, db)) {
        probe = Probe{Verdict::Store, {}};
    } else if (probe.Result == Verdict::NotAStore) {
        fs::remove(WithoutWalName(file), code); // the whole set goes aside as it is
        if (!ReplaceBadFile(file, probe.Reason, db))
            return nullptr;
    } else if (copied && probe.Result == Verdict::Store) {
        Log::Info("save store: applied the saves in " + where + "-wal, left by a run that did " +
                  "not close; the store without them is kept as " + WithoutWalName(file).string());
    }
    if (probe.Result == Verdict::Unopenable) {
        // The time is cut to tenths, not rounded: a patience of 5000 prints as 5.0 s and 1750 as
        // 1.7 s.
        Log::Error("save store: cannot open " + where + ": " + Short(probe.Reason) +
                   " (tried for " + std::to_string(patience / 1000) + "." +
                   std::to_string(patience % 1000 / 100) + " s)");
        return nullptr;
    }
    // NotAStore here means that ReplaceBadFile has put a new, empty file in place, so it needs
    // tables just as Empty does.
    return Start(std::move(db), where, probe.Result != Verdict::Store);
}

// The store cannot be read with its -wal: when the copy kept without it is a whole store, only
// the -wal (with its -shm) is bad. It goes aside and the copy takes the store's place, since the
// failed read may have left the main file touched.
bool SaveStoreFile::SetWalAside(const std::filesystem::path& file, const std::string& reason,
                                Connection& db) {
    const fs::path copy = WithoutWalName(file);
    {
        std::string error;
        // The copy has its own name, so SQLite does not find the suspect -wal beside it and judges
        // the main file alone. The inner scope closes this handle before the copy is renamed. When
        // the copy is no store either, nothing has been moved yet and db is still open.
        Connection alone(OpenHandle(copy.string(), error));
        if (!alone || Inspect(alone.get()).Result != Verdict::Store)
            return false;
    }
    // The handle of the failed read has the files open and must be gone before they are renamed.
    db.reset();
    const fs::path aside = AsideName(WithSuffix(file, "-wal"));
    std::error_code code;
    fs::rename(WithSuffix(file, "-wal"), aside, code);
    // Each step runs only if the one before succeeded. The -shm is just an index of the -wal,
    // which SQLite can rebuild, so it is deleted and not kept.
    if (!code)
        fs::remove(WithSuffix(file, "-shm"), code);
    if (!code)
        fs::rename(copy, file, code);
    std::string error;
    if (!code)
        db.reset(OpenHandle(file.string(), error));
    if (code || !db) {
        Log::Error("save store: " + file.string() + "-wal does not fit the store (" + reason +
                   ") and cannot be set aside: " + (code ? code.message() : error));
        return false;
    }
    Log::Error("save store: " + file.string() + "-wal does not fit the store (" + reason +
               "); moved aside as " + aside.string() + ", the store is read without it");
    return true;
}

bool SaveStoreFile::ReplaceBadFile(const std::filesystem::path& file, const std::string& reason,
                                   Connection& db) {
    // Closes the old handle before its files move; the later open then creates a new file under
    // the freed name. Tables are not made here but in Start.
    db.reset();
    const std::string where = file.string();
    fs::path aside;
    std::string error;
    if (!MoveAside(file, aside, error)) {
        Log::Error("save store: " + where + " is not a readable store (" + reason +
                   ") and cannot be moved aside: " + error);
        return false;
    }
    Log::Error("save store: " + where + " is not a readable store (" + reason +
               "); moved aside as " + aside.string() + ", starting from defaults");
    db.reset(OpenHandle(where, error));
    if (!db)
        Log::Error("save store: cannot open " + where + ": " + error);
    return db != nullptr;
}

// Progress that cannot be saved is still the player's: it is loaded as it lies. Without write
// access the WAL's shared memory cannot be made, so the second try reads the file as immutable,
// which holds every save once the game closed cleanly.
std::unique_ptr<SaveStoreFile> SaveStoreFile::OpenReadOnly(const std::filesystem::path& file) {
    const std::string where = file.string();
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + UriPath(file) + mode;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
        // Takes the handle even when the open failed, so that each way out of this pass of the
        // loop closes it.
        Connection db(raw);
        if (rc != SQLITE_OK)
            continue;
        sqlite3_extended_result_codes(raw, 1);
        const Probe probe = Inspect(raw);
        // Only a file that could not be read gets the second mode. A verdict on the content is
        // final, and the file is not moved aside.
        if (probe.Result == Verdict::Unopenable)
            continue;
        if (probe.Result != Verdict::Store) {
            Log::Error("save store: " + where + " is read-only and holds no readable store (" +
                       (probe.Reason.empty() ? std::string("empty") : probe.Reason) +
                       "); starting from defaults, progress will not be saved");
            return nullptr;
        }
        // Start is passed over because Configure and CreateTables would write. With readOnly_ set,
        // Save drops what it is given.
        std::unique_ptr<SaveStoreFile> store(new SaveStoreFile(std::move(db), where));
        store->readOnly_ = true;
        if (!store->Prepare())
            return nullptr;
        Log::Error("save store: " + where +
                   " is read-only: progress is loaded from it but will not be saved");
        return store;
    }
    Log::Error("save store: cannot open " + where +
               ", not even to read it; starting from defaults");
    return nullptr;
}

std::unique_ptr<SaveStoreFile> SaveStoreFile::OpenInMemory() {
    std::string error;
    Connection db(OpenHandle(":memory:", error));
    if (!db) {
        Log::Error("save store: cannot open a store in memory: " + error);
        return nullptr;
    }
    return Start(std::move(db), "(in memory)", true);
}

// The order matters: Configure lifts the query_only that Inspect left on, without which
// CreateTables could not write, and Prepare compiles statements against a table that must exist by
// then. When a step fails the store is destroyed, which closes the connection.
std::unique_ptr<SaveStoreFile> SaveStoreFile::Start(Connection db, std::string where, bool create) {
    std::unique_ptr<SaveStoreFile> store(new SaveStoreFile(std::move(db), std::move(where)));
    const bool ready = store->Configure() && (!create || store->CreateTables()) && store->Prepare();
    return ready ? std::move(store) : nullptr;
}

bool SaveStoreFile::Configure() {
    // Folding the -wal into the main file at close is wanted again from here on; reading the file
    // as immutable depends on it to find every save.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Exec("PRAGMA query_only = 0", "configure the connection") &&
           Exec("PRAGMA journal_mode = WAL", "switch to WAL") &&
           Exec("PRAGMA synchronous = NORMAL", "configure the connection");
}

bool SaveStoreFile::CreateTables() {
    // One transaction makes the table and both marks appear together. If creation is interrupted,
    // the next open finds an Empty file, not a table with application id 0, which InspectSchema
    // would refuse as another kind of database.
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + CreateSchema +
                            "; PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(SchemaVersion) + "; COMMIT";
    if (Exec(sql.c_str(), "create the schema"))
        return true;
    // sqlite3_exec stops at the first failing statement and can leave the transaction open. When
    // BEGIN itself failed, this does nothing but return an error that is ignored.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

SaveStoreFile::SaveStoreFile(Connection db, std::string where)
    : db_(std::move(db)), where_(std::move(where)) {}

SaveStoreFile::~SaveStoreFile() {
    // Saves in batch_ have not been moved to kept_, so the flush below does not write them. After
    // an earlier FlushBeforeClose, successful or not, kept_ is empty and the flush has nothing to
    // do.
    if (!batchMarks_.empty())
        Log::Error("save store: " + where_ + " closed inside a batch; its saves were dropped");
    FlushBeforeClose();
}

bool SaveStoreFile::Prepare() {
    // The column order is relied on by the code that reads the row: column 0 is the type and
    // column 1 the value. Parameters count from 1, columns from 0.
    const char* load = "SELECT type, value FROM save_keys WHERE key = ?1";
    const char* save = "INSERT OR REPLACE INTO save_keys (key, type, value) VALUES (?1, ?2, ?3)";
    const char* has = "SELECT 1 FROM save_keys WHERE key = ?1";
    if (load_.Prepare(db_.get(), load) == SQLITE_OK &&
        save_.Prepare(db_.get(), save) == SQLITE_OK && has_.Prepare(db_.get(), has) == SQLITE_OK)
        return true;
    Log::Error("save store: " + where_ + ": cannot prepare statements: " + Failure());
    return false;
}

bool SaveStoreFile::Exec(const char* sql, std::string_view what) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    Log::Error("save store: " + where_ + ": cannot " + std::string(what) + ": " + Failure());
    return false;
}

std::string SaveStoreFile::Failure() const {
    return ErrorText(db_.get());
}

// True leaves load_ standing on a row whose value fits the type, so the caller can read column 1
// without further checks. The caller must hold the reset guard. An absent key gives false without
// a log line, since that is the normal case for a new store.
bool SaveStoreFile::Fetch(std::string_view key, SaveType type) {
    load_.BindText(1, key);
    const int rc = load_.Step();
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW) {
        Log::Error("save store: cannot read key " + Quoted(key) + " from " + where_ + ": " +
                   Failure() + "; using the default");
        return false;
    }
    if (const std::string problem = RowProblem(load_, type); !problem.empty()) {
        LogUnreadable(key, problem);
        return false;
    }
    return true;
}

// batch_ comes first because its saves are newer than those in kept_, and both are newer than the
// table. The pointer leads into a map and must not outlive a change to it.
const SaveStoreFile::Pending* SaveStoreFile::Unwritten(std::string_view key) const {
    if (const auto it = batch_.find(key); it != batch_.end())
        return &it->second;
    if (const auto it = kept_.find(key); it != kept_.end())
        return &it->second;
    return nullptr;
}

std::optional<std::int64_t> SaveStoreFile::LoadScalar(std::string_view key, SaveType type) {
    if (const Pending* unwritten = Unwritten(key)) {
        if (unwritten->Type == type)
            return unwritten->Scalar;
        // The search ends here and does not go on to the table: the row there is older and has
        // been replaced by this save, whatever its type.
        LogUnreadable(key, TypeMismatch(unwritten->Type, type));
        return std::nullopt;
    }
    const SqliteReset reset(load_);
    if (!Fetch(key, type))
        return std::nullopt;
    return load_.ColumnInt64(1);
}

std::optional<std::vector<int>> SaveStoreFile::LoadInts(std::string_view key, SaveType type) {
    if (const Pending* unwritten = Unwritten(key)) {
        if (unwritten->Type == type)
            return unwritten->Ints;
        LogUnreadable(key, TypeMismatch(unwritten->Type, type));
        return std::nullopt;
    }
    const SqliteReset reset(load_);
    if (!Fetch(key, type))
        return std::nullopt;
    // The bytes belong to SQLite and last only until the statement is stepped or reset, so they
    // are copied into the vector before the guard ends.
    const std::span<const std::byte> bytes = load_.ColumnBlob(1);
    std::vector<int> values(bytes.size() / sizeof(std::int32_t));
    // Stored little-endian, the byte order of every platform the game ships on.
    if (!bytes.empty())
        std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

bool SaveStoreFile::HasKey(std::string_view key) {
    if (Unwritten(key))
        return true;
    const SqliteReset reset(has_);
    has_.BindText(1, key);
    // Any row counts, whatever its type or value, so this can be true for a key whose load yields
    // the default.
    return has_.Step() == SQLITE_ROW;
}

void SaveStoreFile::SaveScalar(std::string_view key, SaveType type, std::int64_t value) {
    Save(key, Pending{type, value, {}});
}

void SaveStoreFile::SaveInts(std::string_view key, SaveType type, const std::vector<int>& values) {
    Save(key, Pending{type, 0, values});
}

void SaveStoreFile::Save(std::string_view key, Pending value) {
    if (readOnly_)
        return; // said once when the store opened
    if (!batchMarks_.empty()) {
        batch_.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    // While the store is failing, a save does not wait for the lock. Otherwise each save would
    // stall its caller for up to LockWaitMilliseconds.
    const int wait = failing_ ? 0 : LockWaitMilliseconds;
    // The save enters kept_ before it is tried, so a failure loses nothing. Write sends the whole
    // map, so each new save also retries the older ones; a key saved twice keeps only its last
    // value.
    kept_.insert_or_assign(std::string(key), std::move(value));
    Write(wait);
}

std::string SaveStoreFile::KeptKeys() const {
    std::string keys;
    // Two kept saves give: keys "a", "b". Callers ask only while kept_ holds something.
    for (const auto& [key, value] : kept_)
        keys += (keys.empty() ? "" : ", ") + Quoted(key);
    return (kept_.size() == 1 ? "key " : "keys ") + keys;
}

// Every kept save in one transaction: they land together or stay kept.
bool SaveStoreFile::WriteRows() {
    // Arrays are written as the raw memory of the ints, and LoadInts copies them back the same
    // way, so int size and byte order are part of the file format.
    static_assert(sizeof(int) == sizeof(std::int32_t) &&
                  std::endian::native == std::endian::little);
    // IMMEDIATE takes the write lock at the start, so a store locked by another process fails
    // here, before a row is written.
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool written = true;
    for (const auto& [key, value] : kept_) {
        // Made anew for each row, because a statement that has been stepped must be reset before
        // it takes new bindings.
        const SqliteReset reset(save_);
        save_.BindText(1, key);
        save_.BindInt64(2, static_cast<std::int64_t>(value.Type));
        if (value.Type == SaveType::IntArray || value.Type == SaveType::IntList)
            save_.BindBlob(3, std::as_bytes(std::span(value.Ints)));
        else
            save_.BindInt64(3, value.Scalar);
        if (save_.Step() != SQLITE_DONE) {
            written = false;
            break;
        }
    }
    if (written && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // The transaction may still be open at this point; Write rolls it back once it has taken the
    // error text.
    return false;
}

bool SaveStoreFile::Write(int waitMilliseconds) {
    if (kept_.empty())
        return true;
    sqlite3_busy_timeout(db_.get(), waitMilliseconds);
    const bool written = WriteRows();
    // Taken before the rollback, which would replace the connection's error message with its own.
    const std::string failure = written ? std::string() : Failure();
    // After some errors, such as a full disk, SQLite rolls back by itself and is in autocommit
    // mode again. Only a transaction that is still open needs the rollback, and without it the
    // next BEGIN would fail.
    if (!sqlite3_get_autocommit(db_.get()))
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // The wait belongs to the connection, so it is put back for the loads that follow.
    sqlite3_busy_timeout(db_.get(), LockWaitMilliseconds);
    if (written) {
        if (failing_)
            Log::Info("save store: the kept saves reached " + where_);
        kept_.clear();
        failing_ = false;
        return true;
    }
    // Only the first of a run of failures is logged: ten failing saves give one error line, and
    // the next success gives one info line. The saves stay in kept_ meanwhile.
    if (!failing_)
        Log::Error("save store: cannot save " + KeptKeys() + " to " + where_ + ": " + failure +
                   "; kept to try again");
    failing_ = true;
    return false;
}

bool SaveStoreFile::FlushBeforeClose() {
    if (kept_.empty())
        return true;
    const std::string keys = KeptKeys();
    // Waits the full time even while the store is failing, as this is the last chance for these
    // saves.
    if (Write(LockWaitMilliseconds))
        return true;
    Log::Error("save store: " + keys + " could not be saved to " + where_ + " and " +
               (kept_.size() == 1 ? "is" : "are") + " lost");
    // Keeps the destructor from trying the same saves again and reporting them lost twice.
    kept_.clear();
    return false;
}

bool SaveStoreFile::BeginBatch() {
    // The mark is a full copy of the batch so far, the state to which a rollback at this depth
    // returns. The first mark is empty, because batch_ is empty outside a batch.
    batchMarks_.push_back(batch_);
    return true;
}

void SaveStoreFile::EndBatch(bool commit) {
    if (batchMarks_.empty())
        return;
    if (!commit)
        batch_ = std::move(batchMarks_.back());
    batchMarks_.pop_back();
    // An inner batch stops here and leaves its saves to the outer one. So does an outermost
    // rollback, whose mark has emptied batch_.
    if (!batchMarks_.empty() || batch_.empty())
        return;
    const int wait = failing_ ? 0 : LockWaitMilliseconds;
    // Batch saves replace kept ones of the same key, being newer. From here on they share the fate
    // of the other kept saves: Write lands all of them in one transaction or keeps them for
    // another try.
    for (auto& [key, value] : batch_)
        kept_.insert_or_assign(key, std::move(value));
    batch_.clear();
    Write(wait);
}

} // namespace engine
