#include "engine/store/PreferenceStore.h"

#include <SDL.h>
#include <sqlite3.h>
#include <sys/statvfs.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "TIDY" in the file header tells our store from any other SQLite file that sits at the same path.
constexpr int kApplicationId = 0x54494459;
constexpr int kSchemaVersion = 1;
constexpr const char* kIntKind = "int";
constexpr const char* kStringKind = "string";
constexpr const char* kMemory = ":memory:";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    // The log's state is made before the slot so that it is destroyed after it: the current store
    // closes at exit and may still write a line then.
    static const bool logFirst = (Log::Captured(), true);
    static std::unique_ptr<PreferenceStore> current;
    (void)logFirst;
    return current;
}

std::function<void()>& WrittenListener() {
    static std::function<void()> listener;
    return listener;
}

void LogFailure(sqlite3* db, const std::string& what) {
    Log::Warning("PreferenceStore: " + what + " failed: " + (db ? sqlite3_errmsg(db) : "no database"));
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// A prepared statement with the key bound to ?1; null (nothing logged yet) on failure.
Statement Prepare(sqlite3* db, const char* sql, const std::string* key = nullptr) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    Statement statement(raw);
    if (key && sqlite3_bind_text(raw, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        return nullptr;
    }
    return statement;
}

// Runs a statement that returns no rows; false on failure (the caller logs).
bool Run(sqlite3* db, const char* sql, const std::string* key = nullptr) {
    Statement statement = Prepare(db, sql, key);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool QueryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return false;
    out = sqlite3_column_int64(statement.get(), 0);
    return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Renames file, with the journal and shared-memory files that belong to it, to a free name beside it.
std::string RenameAside(const std::string& file, std::error_code& error) {
    namespace fs = std::filesystem;
    const std::string stem = file + ".broken-" + UtcStamp();
    std::string target = stem;
    for (int n = 2; fs::exists(target, error); ++n) target = stem + "-" + std::to_string(n);
    fs::rename(file, target, error);
    if (error) return target;
    // A journal left at the old name would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(file + suffix, ignored)) {
            fs::rename(file + suffix, target + suffix, ignored);
            if (ignored) fs::remove(file + suffix, ignored);
        }
    }
    return target;
}

// Whether the file is empty or starts as every SQLite database does. Any other file is not a store
// that went bad but something else the path names, and it is never renamed.
bool LooksLikeSqlite(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return true;  // not there yet, or unreachable: opening it says which
    char head[16] = {};
    const size_t read = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    return read == 0 || (read == sizeof head && std::memcmp(head, "SQLite format 3", 16) == 0);
}

// What file is when it is there and not a regular file (or a link to one), else "". Only a regular
// file is ever opened: opening a FIFO waits for a writer for ever, and a device or a socket is no store.
std::string NotARegularFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(file, error).type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
        case fs::file_type::none:  // unreachable: opening it says why
            return "";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// SQLite turns WAL down without a reason: the common one is a full disk, where its -wal file cannot grow.
std::string WhyNoWal(const std::string& file) {
    struct statvfs disk {};
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
    return "the file system allows no WAL file here";
}

// A file name as a URI path: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<PreferenceStore>();
    return *slot;
}

void PreferenceStore::OpenFile(const std::string& file) {
    // The old store closes (and so flushes) before the new one opens, even at the same path.
    CurrentSlot().reset();
    CurrentSlot() = std::make_unique<PreferenceStore>(file);
}

bool PreferenceStore::OpenFileToRead(const std::string& file) {
    CurrentSlot().reset();
    CurrentSlot() = std::make_unique<PreferenceStore>(file, ReadOnly{});
    return CurrentSlot()->db_ != nullptr;
}

void PreferenceStore::OpenInMemory() {
    CurrentSlot().reset();
    CurrentSlot() = std::make_unique<PreferenceStore>();
}

std::string PreferenceStore::DefaultPath() {
    char* folder = SDL_GetPrefPath("TidyRooms", "tidyrooms");
    if (!folder) {
        Log::Warning(std::string("PreferenceStore: no user data folder: ") + SDL_GetError());
        return "";
    }
    std::string file = std::string(folder) + "prefs.sqlite";
    SDL_free(folder);
    return file;
}

void PreferenceStore::SetWrittenListener(std::function<void()> listener) { WrittenListener() = std::move(listener); }

void PreferenceStore::Written() const {
    if (!path_.empty() && WrittenListener()) WrittenListener()();
}

PreferenceStore::PreferenceStore() {
    if (OpenDatabase(kMemory).empty() && CreateSchema().empty()) return;
    Log::Warning("PreferenceStore: the in-memory store could not be created; values will not be kept");
    Close();
}

PreferenceStore::PreferenceStore(const std::string& file) {
    if (file.empty()) {
        Log::Warning("PreferenceStore: no store file given; using an in-memory store");
    } else {
        std::error_code ignored;
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        intended_ = file;
        if (const std::string what = NotARegularFile(file); !what.empty()) {
            Log::Warning("PreferenceStore: " + file + " is " + what +
                         ", not a store file; it is left as it is and an in-memory store is used");
            unsaved_ = "it is " + what;
            if (!OpenDatabase(kMemory).empty() || !CreateSchema().empty()) Close();
            return;
        }
        if (!LooksLikeSqlite(file)) {
            Log::Warning("PreferenceStore: " + file +
                         " is not a preference store (not an SQLite file); it is left as it is and "
                         "nothing will be saved this run");
            unsaved_ = "it is not a preference store";
            if (!OpenDatabase(kMemory).empty() || !CreateSchema().empty()) Close();
            return;
        }
        path_ = file;
        bool damaged = false;
        // A file that is not there yet, or empty, holds nothing to check; what is found in it once open
        // (a second copy was quicker) is checked in full.
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(file, unknown);
        const bool fresh = unknown == std::errc::no_such_file_or_directory || (!unknown && size == 0);
        std::string problem = OpenDatabase(file);
        if (problem.empty() && sqlite3_db_readonly(db_, "main") == 1) problem = "the file is read-only";
        if (problem.empty()) problem = CheckExisting(damaged, fresh);
        // Only a file whose content is bad is moved aside; a busy or unreachable one is left as it is.
        if (damaged && MoveAside(problem)) {
            problem = OpenDatabase(file);
            if (problem.empty()) problem = CheckExisting(damaged);
        }
        if (problem.empty()) return;
        Close();
        path_.clear();
        unsaved_ = problem;
        // A store that can be read but not written (a read-only file or folder) still holds the
        // player's progress: play with it, and say that nothing of this run will be kept.
        if (!damaged && CopyIntoMemory(file)) {
            Log::Warning("PreferenceStore: " + file + " cannot be written (" + problem +
                         "); it was read, but progress will not be saved");
            return;
        }
        Log::Warning("PreferenceStore: " + file + " cannot be used (" + problem + "); using an in-memory store");
    }
    if (!OpenDatabase(kMemory).empty() || !CreateSchema().empty()) Close();
}

PreferenceStore::PreferenceStore(const std::string& file, ReadOnly) {
    if (const std::string what = NotARegularFile(file); !what.empty()) {
        Log::Warning("PreferenceStore: " + file + " is " + what + ", not a store file");
        return;
    }
    if (CopyIntoMemory(file)) return;
    Log::Warning("PreferenceStore: " + file + " cannot be read as a preference store");
    Close();
}

PreferenceStore::~PreferenceStore() { Close(); }

// Reads every value of file, opened read-only (and, failing that, as a file nothing else changes),
// into a fresh in-memory store; false, with nothing open, when the file is not a readable store.
bool PreferenceStore::CopyIntoMemory(const std::string& file) {
    struct ValueDeleter {
        void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
    };
    // Each value is copied as SQLite holds it: a number past the int range or text under an int key
    // stays what it is, for the reader to judge.
    std::vector<std::tuple<std::string, std::string, std::unique_ptr<sqlite3_value, ValueDeleter>>> rows;
    bool read = false;
    // A read-only connection to a WAL store makes -wal and -shm files that it cannot remove. With no
    // journal beside the file nothing is pending in one, and the file alone is the store: it is read as
    // an immutable file, which makes nothing; a journal that is there is read with it.
    std::error_code ignored;
    const bool journal =
        std::filesystem::exists(file + "-wal", ignored) || std::filesystem::exists(file + "-journal", ignored);
    const std::array<const char*, 2> queries =
        journal ? std::array{"mode=ro", "immutable=1"} : std::array{"immutable=1", "mode=ro"};
    for (const char* query : queries) {
        Close();
        if (!LooksLikeSqlite(file) || sqlite3_open_v2(FileUri(file, query).c_str(), &db_,
                                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            continue;
        }
        sqlite3_busy_timeout(db_, 2000);
        sqlite3_int64 applicationId = 0;
        Statement all = QueryInt(db_, "PRAGMA application_id", applicationId) && applicationId == kApplicationId
                            ? Prepare(db_, "SELECT key, kind, value FROM prefs ORDER BY key")
                            : nullptr;
        int rc = all ? sqlite3_step(all.get()) : SQLITE_ERROR;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(all.get()))
            rows.emplace_back(ColumnText(all.get(), 0), ColumnText(all.get(), 1),
                              sqlite3_value_dup(sqlite3_column_value(all.get(), 2)));
        if (rc == SQLITE_DONE) {
            read = true;
            break;
        }
        rows.clear();
    }
    Close();
    if (!read || !OpenDatabase(kMemory).empty() || !CreateSchema().empty()) {
        Close();
        return false;
    }
    for (const auto& [key, kind, value] : rows) {
        Statement insert = Prepare(db_, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", &key);
        if (!insert ||
            sqlite3_bind_text(insert.get(), 2, kind == kIntKind ? kIntKind : kStringKind, -1, SQLITE_STATIC) !=
                SQLITE_OK ||
            sqlite3_bind_value(insert.get(), 3, value.get()) != SQLITE_OK ||
            sqlite3_step(insert.get()) != SQLITE_DONE) {
            LogFailure(db_, "copying " + Quoted(key));
        }
    }
    return true;
}

std::string PreferenceStore::OpenDatabase(const std::string& file) {
    Close();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return problem;
    }
    // Another process holding the file (a second copy of the app) gets a moment before we give up.
    sqlite3_busy_timeout(db_, 2000);
    return "";
}

// Returns why the open file is not a usable store, or "" once it is one (a new file gets the schema).
// damaged says whether the reason lies in the file's content rather than in reaching it. fresh says the
// file was missing or empty just before it was opened: its pages need no integrity check, since it has
// none, unless it turns out to hold something after all.
std::string PreferenceStore::CheckExisting(bool& damaged, bool fresh) {
    damaged = true;
    sqlite3_int64 pages = -1;
    const bool empty = fresh && QueryInt(db_, "PRAGMA page_count", pages) && pages == 0;
    sqlite3_int64 applicationId = 0, version = 0, objects = 0;
    if (!empty) {
        Statement check = Prepare(db_, "PRAGMA integrity_check");
        int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db_);
        if (rc != SQLITE_ROW) {
            int primary = sqlite3_errcode(db_) & 0xff;
            damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
            return sqlite3_errmsg(db_);
        }
        std::string verdict = ColumnText(check.get(), 0);
        check.reset();
        // The full report can list every page; its start says enough for the log line.
        if (verdict != "ok") return "integrity check: " + verdict.substr(0, 160);

        if (!QueryInt(db_, "PRAGMA application_id", applicationId) || !QueryInt(db_, "PRAGMA user_version", version) ||
            !QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects)) {
            damaged = false;
            return sqlite3_errmsg(db_);
        }
    }
    if (applicationId == 0 && version == 0 && objects == 0) {
        damaged = false;
        if (std::string error = CreateSchema(); !error.empty()) {
            // A second copy starting at the same moment may have made the schema while this one waited
            // for the write lock: the file is a store now, and is checked as one.
            sqlite3_int64 now = 0;
            if (QueryInt(db_, "PRAGMA application_id", now) && now == kApplicationId) return CheckExisting(damaged);
            return "it cannot be written: " + error;
        }
    } else if (applicationId != kApplicationId) {
        // Another program's database: not ours to rename.
        damaged = false;
        return "not a preference store (application id " + std::to_string(applicationId) + ")";
    } else if (version != kSchemaVersion) {
        return "unknown store version " + std::to_string(version);
    } else if (!Prepare(db_, "SELECT key, kind, value FROM prefs LIMIT 0")) {
        return std::string("no preference table: ") + sqlite3_errmsg(db_);
    }
    damaged = false;

    Statement mode = Prepare(db_, "PRAGMA journal_mode = WAL");
    isWal_ = mode && sqlite3_step(mode.get()) == SQLITE_ROW && ColumnText(mode.get(), 0) == "wal";
    mode.reset();
    // Without WAL a commit is only safe against power loss when every commit syncs.
    const char* sync = isWal_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (!isWal_)
        Log::Warning("PreferenceStore: " + path_ + " cannot use WAL (" + WhyNoWal(path_) +
                     "); every write is synced instead");
    if (!Run(db_, sync)) return std::string("setting synchronous: ") + sqlite3_errmsg(db_);
    return "";
}

std::string PreferenceStore::CreateSchema() {
    // One transaction, so a file never holds the table without the ids that mark it as ours.
    std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
        " kind TEXT NOT NULL CHECK (kind IN ('int', 'string')), value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id = " +
        std::to_string(kApplicationId) + "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return "";
    // The cause is read before the rollback, whose own message ("no transaction is active") would
    // replace it.
    std::string cause = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return cause;
}

bool PreferenceStore::MoveAside(const std::string& reason) {
    Close();
    std::error_code error;
    std::string target = RenameAside(path_, error);
    if (error) {
        Log::Warning("PreferenceStore: " + path_ + " cannot be read (" + reason + ") nor moved aside (" +
                     error.message() + ")");
        return false;
    }
    Log::Warning("PreferenceStore: " + path_ + " cannot be read (" + reason + "); moved it to " + target +
                 " and starting on defaults");
    return true;
}

void PreferenceStore::Close() {
    if (!db_) return;
    // Closing the last connection checkpoints the WAL into the database file and syncs it.
    if (sqlite3_close_v2(db_) != SQLITE_OK) LogFailure(db_, "closing " + path_);
    db_ = nullptr;
    isWal_ = false;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
    const long long value = GetInt64(key, fallback);
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

long long PreferenceStore::GetInt64(const std::string& key, long long fallback) {
    if (!db_) return fallback;
    Statement statement = Prepare(db_, "SELECT kind, value FROM prefs WHERE key = ?1", &key);
    int rc = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) LogFailure(db_, "GetInt(" + Quoted(key) + ")");
        return fallback;
    }
    if (ColumnText(statement.get(), 0) != kIntKind || sqlite3_column_type(statement.get(), 1) != SQLITE_INTEGER) {
        return fallback;
    }
    return sqlite3_column_int64(statement.get(), 1);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
    if (!db_) return fallback;
    Statement statement = Prepare(db_, "SELECT kind, value FROM prefs WHERE key = ?1", &key);
    int rc = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) LogFailure(db_, "GetString(" + Quoted(key) + ")");
        return fallback;
    }
    if (ColumnText(statement.get(), 0) != kStringKind) return fallback;
    return ColumnText(statement.get(), 1);
}

void PreferenceStore::SetInt(const std::string& key, int value) { SetValue(key, kIntKind, value, nullptr); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    SetValue(key, kStringKind, 0, &value);
}

void PreferenceStore::SetValue(const std::string& key, const char* kind, int intValue, const std::string* text) {
    if (!db_) return;
    Statement statement = Prepare(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", &key);
    bool bound = statement && sqlite3_bind_text(statement.get(), 2, kind, -1, SQLITE_STATIC) == SQLITE_OK;
    if (bound) {
        sqlite3_stmt* raw = statement.get();
        int rc = text ? sqlite3_bind_text(raw, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT)
                      : sqlite3_bind_int(raw, 3, intValue);
        bound = rc == SQLITE_OK;
    }
    if (!bound || sqlite3_step(statement.get()) != SQLITE_DONE) {
        Log::Warning("PreferenceStore: " + Quoted(key) + " cannot be written to " +
                     (path_.empty() ? "the store" : path_) + ": " + sqlite3_errmsg(db_));
        Lose(sqlite3_errmsg(db_));
    } else {
        Lose(unsaved_);
        Written();
    }
}

void PreferenceStore::Lose(const std::string& why) {
    if (lost_.empty() && !intended_.empty()) lost_ = why;
}

std::string PreferenceStore::LostWrites() const { return lost_.empty() ? "" : intended_ + " (" + lost_ + ")"; }

std::string PreferenceStore::StoredText(const std::string& key) {
    if (!db_) return "";
    Statement statement = Prepare(db_, "SELECT value FROM prefs WHERE key = ?1", &key);
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW ? ColumnText(statement.get(), 0) : "";
}

bool PreferenceStore::HasKey(const std::string& key) {
    if (!db_) return false;
    Statement statement = Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1", &key);
    int rc = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(db_, "HasKey(" + Quoted(key) + ")");
    return rc == SQLITE_ROW;
}

PreferenceStore::ValueKind PreferenceStore::KindOf(const std::string& key) {
    if (!db_) return ValueKind::Absent;
    Statement statement = Prepare(db_, "SELECT kind, typeof(value) FROM prefs WHERE key = ?1", &key);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return ValueKind::Absent;
    return ColumnText(statement.get(), 0) == kIntKind && ColumnText(statement.get(), 1) == "integer"
               ? ValueKind::Integer
               : ValueKind::Text;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (!db_) return;
    if (Run(db_, "DELETE FROM prefs WHERE key = ?1", &key)) {
        Lose(unsaved_);
        Written();
        return;
    }
    LogFailure(db_, "DeleteKey(" + Quoted(key) + ")");
    Lose(sqlite3_errmsg(db_));
}

void PreferenceStore::DeleteAll() {
    if (!db_) return;
    if (Run(db_, "DELETE FROM prefs")) {
        Lose(unsaved_);
        Written();
        return;
    }
    LogFailure(db_, "DeleteAll");
    Lose(sqlite3_errmsg(db_));
}

void PreferenceStore::Save() {
    // Only WAL needs work here: its commits reach the disk at a checkpoint, which syncs both files.
    if (!db_ || !isWal_) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Written();
        return;
    }
    LogFailure(db_, "Save of " + path_);
    Lose(sqlite3_errmsg(db_));
}

void PreferenceStore::Flush() { Save(); }

std::vector<std::pair<std::string, std::string>> PreferenceStore::AllSorted() {
    std::vector<std::pair<std::string, std::string>> all;
    if (!db_) return all;
    Statement statement = Prepare(db_, "SELECT key, value FROM prefs ORDER BY key");
    int rc = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db_);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement.get()))
        all.emplace_back(ColumnText(statement.get(), 0), ColumnText(statement.get(), 1));
    if (rc != SQLITE_DONE) LogFailure(db_, "listing the keys");
    return all;
}

}  // namespace engine
