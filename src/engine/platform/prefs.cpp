// Prefs implementation. One SQLite connection does every write with prepared statements (keys
// are bound, never spliced into SQL). Automatic WAL checkpoints are off, because one can stall a
// write for milliseconds while it syncs; instead a second connection on a worker thread runs a
// passive checkpoint whenever the journal passes a threshold (about 1 MiB, or 64 KiB when the
// disk is nearly full), and checkpoint()/close() run a full one. A write that fails for lack of
// space checkpoints (the journal's room comes back) and tries once more.
//
// Only a file whose every key reads back exactly as written is used: UTF-8 text encoding, our one
// table and nothing else, text keys, and writable. Anything else is moved aside as damaged, with
// the values it still holds under text keys carried over.
//
// synchronous=NORMAL: commits are written to the journal without a sync (a kill loses nothing, a
// power cut may lose the tail, the file stays consistent); FULL would sync on every write,
// milliseconds on phone flash, which a frame cannot afford.
#include "engine/platform/prefs.h"
#include "engine/base/text_util.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace flail {
namespace {

constexpr int CHECKPOINT_FRAMES = 256;                       // journal pages, about 1 MiB
constexpr int SMALL_DISK_CHECKPOINT_FRAMES = 16;             // about 64 KiB
constexpr unsigned long long SMALL_DISK_BYTES = 32ull << 20; // free space below which the disk is small
constexpr int BUSY_TIMEOUT_MS = 2000;
// Reading a hostile file is cut off after this many progress calls (each every 1000 VM steps),
// so a crafted schema or a huge table cannot hold up the start of the game.
constexpr int OPEN_PROGRESS_LIMIT = 20000;
// Our one table, as SQLite keeps its definition in the file.
#define FLAIL_PREFS_TABLE "prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
constexpr const char* TABLE_SQL = "CREATE TABLE " FLAIL_PREFS_TABLE;
constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS " FLAIL_PREFS_TABLE;
#undef FLAIL_PREFS_TABLE

// Journal pages after which a background checkpoint runs: fewer when `folder` has little room.
int checkpointFramesFor(const std::filesystem::path& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return CHECKPOINT_FRAMES;
    unsigned long long freeBytes = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    return freeBytes < SMALL_DISK_BYTES ? SMALL_DISK_CHECKPOINT_FRAMES : CHECKPOINT_FRAMES;
}

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Value = std::variant<int, std::string>;
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Runs passive checkpoints on its own connection so the main thread never waits for a sync.
class Checkpointer {
  public:
    void start(const std::string& file) {
        stopping_ = false;
        wanted_ = false;
        folder_ = std::filesystem::path(file).parent_path();
        if (folder_.empty()) folder_ = ".";
        frames_ = checkpointFramesFor(folder_);
#ifdef __EMSCRIPTEN__
        (void)file; // no threads in the browser: SQLite's own checkpoint runs inline instead
#else
        thread_ = std::thread([this, file] { run(file); });
#endif
    }
    void stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void request() {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
        }
        wake_.notify_one();
    }
    // Held while a checkpoint runs, so a full checkpoint from checkpoint() never meets a
    // passive one (SQLite would answer BUSY without waiting).
    std::mutex& running() {
        return running_;
    }
    /// Journal pages that call for a background checkpoint; read at every commit.
    int frames() const {
        return frames_.load(std::memory_order_relaxed);
    }

  private:
    void run(const std::string& file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Log::warning("Prefs: background checkpoints are off: " +
                         printableForLog(sqlite3_errmsg(db), 200));
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            // A fresh connection learns that the file is in WAL mode only on its first read;
            // until then a checkpoint request does nothing.
            sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        }
        bool warned = false;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || wanted_; });
            if (stopping_) break;
            wanted_ = false;
            lock.unlock();
            if (db) {
                std::lock_guard guard(running_);
                int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (rc != SQLITE_OK && rc != SQLITE_BUSY && !warned) {
                    Log::warning("Prefs: background checkpoint failed: " +
                                 printableForLog(sqlite3_errmsg(db), 200));
                    warned = true;
                }
            }
            frames_ = checkpointFramesFor(folder_); // the disk fills and empties while we run
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool wanted_ = false;
    std::mutex running_;
    std::filesystem::path folder_;
    std::atomic<int> frames_{CHECKPOINT_FRAMES};
};

// Damaged: unreadable or failing its check. Untrusted: readable, but it would not give back what
// is written to it.
enum class OpenResult { Ok, Damaged, Untrusted, Failed };

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    std::filesystem::path file;
    ValueMap values;
    KeySet pending;          // keys whose memory value the file does not have yet
    bool pendingAll = false; // a deleteAll the file has not seen yet
    int failedWrites = 0;    // in the current run of failures
    Checkpointer checkpointer;

    ~Store() { shut(); } // a program that forgot close(): no thread may outlive main

    void shut() {
        checkpointer.stop();
        for (sqlite3_stmt** s : {&upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // SQLite's messages can quote the file's own bytes (a damaged schema), so they are escaped.
    std::string lastError() const { return db ? printableForLog(sqlite3_errmsg(db), 200) : "no database"; }
    std::string shownFile() const { return printableForLog(file.string(), 300); }

    OpenResult tryOpen(std::string& why);
    std::string distrust();
    int load();
    size_t salvage();
    void closeFile();
    bool moveAside(const std::string& why, size_t salvaged);
    int writeKey(std::string_view key);
    int writePending();
    bool flushPending();
    bool checkpointFull();
    bool persist(std::string_view key);
    void noteFailure(std::string_view what);
};

Store& store() {
    static Store instance;
    return instance;
}

[[maybe_unused]] int onJournalCommit(void* context, sqlite3*, const char*, int frames) {
    auto* checkpointer = static_cast<Checkpointer*>(context);
    if (frames >= checkpointer->frames()) checkpointer->request();
    return SQLITE_OK;
}

bool isDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_INTERRUPT;
}

bool isFull(int rc) {
    return (rc & 0xFF) == SQLITE_FULL;
}

int stopSlowReads(void* calls) {
    return ++*static_cast<int*>(calls) > OPEN_PROGRESS_LIMIT;
}

// The first column of the first row of `sql`, "" when there is none.
std::string firstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        if (const unsigned char* value = sqlite3_column_text(statement, 0))
            text = reinterpret_cast<const char*>(value);
    sqlite3_finalize(statement);
    return text;
}

OpenResult Store::tryOpen(std::string& why) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A damaged file stays open here: the caller salvages what it can and renames it first,
    // because closing the last connection deletes the -wal that belongs to it.
    auto fail = [&](int code) {
        why = lastError();
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        if (isDamage(code)) return OpenResult::Damaged;
        shut();
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    int progressCalls = 0;
    sqlite3_progress_handler(db, 1000, stopSlowReads, &progressCalls);

    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
        return fail(rc);
    rc = sqlite3_step(check);
    const unsigned char* verdictText = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    std::string verdict = verdictText ? reinterpret_cast<const char*>(verdictText) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        why = "integrity check: " + printableForLog(verdict, 120);
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        return OpenResult::Damaged;
    }
    if (std::string doubt = distrust(); !doubt.empty()) {
        why = doubt;
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        return OpenResult::Untrusted;
    }
    if ((rc = load()) != SQLITE_OK) {
        if (rc == SQLITE_MISMATCH) {
            why = "a key that is not a text";
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
            values.clear();
            return OpenResult::Untrusted;
        }
        return fail(rc);
    }
    sqlite3_progress_handler(db, 0, nullptr, nullptr);

    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    // After a burst, the journal file is cut back to this when it starts over.
    if ((rc = exec("PRAGMA journal_size_limit=4194304")) != SQLITE_OK) return fail(rc);
#ifndef __EMSCRIPTEN__
    sqlite3_wal_hook(db, onJournalCommit, &checkpointer); // replaces the automatic checkpoint
#endif

    if ((rc = exec(CREATE_TABLE_SQL)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &eraseAll, nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Ok;
}

// Why the open file cannot be trusted to give back what is written to it, "" when it can. A
// file SQLite opens read-only (a newer format, a read-only file) would lose every write; another
// text encoding or extra tables, views or triggers would change what keys and values read back.
std::string Store::distrust() {
    if (sqlite3_db_readonly(db, "main") == 1)
        return "it can only be read (a newer format or a read-only file)";
    if (std::string encoding = firstText(db, "PRAGMA encoding"); encoding != "UTF-8")
        return "text encoding " + printableForLog(encoding, 40);
    sqlite3_stmt* schema = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr) !=
        SQLITE_OK)
        return "its layout cannot be read";
    std::string doubt;
    int rc;
    while ((rc = sqlite3_step(schema)) == SQLITE_ROW && doubt.empty()) {
        auto column = [&](int i) {
            const unsigned char* text = sqlite3_column_text(schema, i);
            return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        };
        if (column(0) != "table" || column(1) != "prefs" || column(2) != TABLE_SQL)
            doubt = "unknown layout: " + printableForLog(column(0) + " " + column(1), 80);
    }
    if (doubt.empty() && rc != SQLITE_DONE) doubt = "its layout cannot be read";
    sqlite3_finalize(schema);
    return doubt;
}

// Reads every row into memory, except keys written before open() (those are newer).
// SQLITE_MISMATCH when a key is not a text: such a file cannot be trusted.
int Store::load() {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return rc == SQLITE_ERROR ? SQLITE_OK : rc; // no table yet: a new file
    int skipped = 0;
    std::string firstSkipped;
    ValueMap read;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
            rc = SQLITE_MISMATCH;
            break;
        }
        const unsigned char* keyText = sqlite3_column_text(rows, 0);
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        int type = sqlite3_column_type(rows, 1);
        sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(rows, 1) : 0;
        if (type == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(rows, 1);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(rows, 1));
            read.insert_or_assign(std::move(key), text
                                                      ? std::string(reinterpret_cast<const char*>(text), size)
                                                      : std::string());
        } else if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
            read.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (skipped++ == 0) {
            firstSkipped = key; // left in the file untouched; we just cannot show it
        }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return rc;
    if (!pendingAll)
        for (auto& [key, value] : read)
            if (!pending.count(key)) values.insert_or_assign(key, std::move(value));
    if (skipped > 0)
        Log::warning("Prefs: ignored " + std::to_string(skipped) +
                     " stored value(s) that are neither an int nor a text, first under '" +
                     printableForLog(firstSkipped, 120) + "'");
    return SQLITE_OK;
}

// From a file that is readable but not trusted: every text key with an int or text value, read
// as UTF-8 whatever the file's encoding, into memory and owed to the fresh file. Keys written
// before open() win. Returns how many values were carried over.
size_t Store::salvage() {
    if (pendingAll) return 0;
    int progressCalls = 0;
    sqlite3_progress_handler(db, 1000, stopSlowReads, &progressCalls);
    sqlite3_stmt* rows = nullptr;
    size_t carried = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND typeof(value) IN "
                           "('integer', 'text')",
                           -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const unsigned char* keyText = sqlite3_column_text(rows, 0);
            if (!keyText) continue;
            std::string key(reinterpret_cast<const char*>(keyText),
                            static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
            if (pending.count(key)) continue;
            if (sqlite3_column_type(rows, 1) == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(rows, 1);
                if (number < INT32_MIN || number > INT32_MAX) continue;
                values.insert_or_assign(key, static_cast<int>(number));
            } else {
                const unsigned char* text = sqlite3_column_text(rows, 1);
                size_t size = static_cast<size_t>(sqlite3_column_bytes(rows, 1));
                values.insert_or_assign(key, text ? std::string(reinterpret_cast<const char*>(text), size)
                                                  : std::string());
            }
            pending.insert(std::move(key));
            ++carried;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return carried;
}

bool Store::moveAside(const std::string& why, size_t salvaged) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(base, ec); ++n)
        base = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    // The journal files follow the database's new name, so the kept copy opens as it was.
    std::filesystem::rename(file, base, ec);
    if (ec) {
        Log::error("Prefs: the store '" + shownFile() + "' is damaged (" + why +
                   ") and could not be moved aside (" + ec.message() + "); working on memory only");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, base + suffix, ec);
    }
    std::string fresh = salvaged == 0 ? "started an empty store"
                                      : "started a fresh store with the " + std::to_string(salvaged) +
                                            " value(s) it still held";
    Log::error("Prefs: the store '" + shownFile() + "' is damaged (" + why + "); kept it as '" +
               printableForLog(base, 300) + "' and " + fresh);
    return true;
}

int Store::writeKey(std::string_view key) {
    static const char EMPTY = 0; // a null pointer would bind SQL NULL, not ""
    const char* keyBytes = key.data() ? key.data() : &EMPTY;
    auto it = values.find(key);
    sqlite3_stmt* statement = it == values.end() ? erase : upsert;
    sqlite3_bind_text64(statement, 1, keyBytes, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values.end()) {
        if (const int* number = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(statement, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_text64(statement, 2, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Everything memory owes the file, in one transaction; rolled back on failure.
int Store::writePending() {
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && pendingAll) {
        rc = sqlite3_step(eraseAll) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(eraseAll);
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it)
            rc = writeKey(it->first);
    } else {
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it)
            rc = writeKey(*it);
    }
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc != SQLITE_OK) exec("ROLLBACK");
    return rc;
}

bool Store::flushPending() {
    if (!db) return false;
    if (pending.empty() && !pendingAll) return true;
    int rc = writePending();
    if (isFull(rc) && checkpointFull()) rc = writePending();
    if (rc != SQLITE_OK) {
        noteFailure("the values owed from earlier");
        return false;
    }
    pending.clear();
    pendingAll = false;
    return true;
}

// Moves the whole journal into the file and cuts the journal to nothing, which gives back the
// room it took. True when it completed.
bool Store::checkpointFull() {
    std::lock_guard guard(checkpointer.running());
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void Store::noteFailure(std::string_view what) {
    if (failedWrites++ == 0)
        Log::error("Prefs: could not store " + std::string(what) + " in '" + shownFile() + "': " +
                   lastError() + "; the game goes on with the values in memory and retries on later writes");
}

bool Store::persist(std::string_view key) {
    if (!db) {
        pending.emplace(key);
        return false;
    }
    int rc = writeKey(key);
    if (isFull(rc) && checkpointFull()) rc = writeKey(key);
    if (rc != SQLITE_OK) {
        pending.emplace(key);
        noteFailure("'" + printableForLog(key, 120) + "'");
        return false;
    }
    if (auto owed = pending.find(key); owed != pending.end()) pending.erase(owed);
    bool ok = flushPending();
    if (ok && failedWrites > 0) {
        Log::info("Prefs: storing works again after " + std::to_string(failedWrites) + " failed attempt(s)");
        failedWrites = 0;
    }
    return true;
}

// Empties the journal (which frees room on a full disk), stores what is owed, empties the
// journal again into the file and closes; memory is cleared.
void Store::closeFile() {
    if (db) {
        checkpointer.stop();
        checkpointFull();
        if (flushPending()) checkpointFull();
    }
    size_t owed = pending.size() + (pendingAll ? 1 : 0);
    if (owed > 0)
        Log::error("Prefs: " + std::to_string(owed) +
                   " change(s) could not be stored before closing and are lost");
    shut();
    values.clear();
    pending.clear();
    pendingAll = false;
    failedWrites = 0;
}

} // namespace

bool Prefs::open() {
    return open(Files::dataDir() / FILE_NAME);
}

bool Prefs::open(const std::filesystem::path& file) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (s.db) s.closeFile();
    s.file = file;
    s.failedWrites = 0;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string why;
    OpenResult result = s.tryOpen(why);
    if (result == OpenResult::Damaged || result == OpenResult::Untrusted) {
        // Nothing of the old file is in memory yet; writes made before open() stay and win.
        size_t salvaged = result == OpenResult::Untrusted ? s.salvage() : 0;
        bool moved = s.moveAside(why, salvaged);
        s.shut();
        if (!moved) return false;
        result = s.tryOpen(why);
        if (result != OpenResult::Ok) s.shut();
    }
    if (result != OpenResult::Ok) {
        Log::error("Prefs: cannot open the store '" + s.shownFile() + "' (" + why +
                   "); the game goes on with values in memory only");
        return false;
    }
    s.checkpointer.start(file.string());
    s.flushPending();
    return true;
}

void Prefs::close() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.closeFile();
    s.file.clear();
}

bool Prefs::isOpen() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

std::filesystem::path Prefs::path() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.file;
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

bool Prefs::hasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

bool Prefs::setInt(std::string_view key, int value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), value);
    } else {
        const int* old = std::get_if<int>(&it->second);
        if (old && *old == value && s.db && !s.pendingAll && !s.pending.count(key))
            return true; // already stored
        it->second = value;
    }
    return s.persist(key);
}

bool Prefs::setString(std::string_view key, std::string_view value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::string(value));
    } else {
        const std::string* old = std::get_if<std::string>(&it->second);
        if (old && *old == value && s.db && !s.pendingAll && !s.pending.count(key)) return true;
        it->second = std::string(value);
    }
    return s.persist(key);
}

bool Prefs::deleteKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end() && s.db && !s.pendingAll && !s.pending.count(key)) return true;
    if (it != s.values.end()) s.values.erase(it);
    return s.persist(key);
}

bool Prefs::deleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    s.pendingAll = true;
    return s.flushPending();
}

bool Prefs::checkpoint() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.db) return false;
    bool stored = s.flushPending();
    std::lock_guard guard(s.checkpointer.running());
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("Prefs: checkpoint failed: " + s.lastError());
        return false;
    }
    return stored;
}

size_t Prefs::pendingCount() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.pending.size() + (s.pendingAll ? 1 : 0);
}

} // namespace flail
