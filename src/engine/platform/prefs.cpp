// Prefs implementation. One SQLite connection does every write with prepared statements (keys
// are bound, never spliced into SQL). Automatic WAL checkpoints are off, because one can stall a
// write for milliseconds while it syncs; instead a second connection on a worker thread runs a
// passive checkpoint whenever the journal passes CHECKPOINT_FRAMES, and checkpoint()/close() run a
// full one. synchronous=NORMAL: commits are written to the journal without a sync (a kill loses
// nothing, a power cut may lose the tail, the file stays consistent); FULL would sync on every
// write, milliseconds on phone flash, which a frame cannot afford.
#include "engine/platform/prefs.h"
#include "engine/base/text_util.h"

#include "engine/platform/files.h"
#include "engine/base/log.h"

#include <sqlite3.h>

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

constexpr int CHECKPOINT_FRAMES = 256; // journal pages, about 1 MiB
constexpr int BUSY_TIMEOUT_MS = 2000;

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
    std::mutex& running() { return running_; }

  private:
    void run(const std::string& file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Log::warning("Prefs: background checkpoints are off: " + std::string(sqlite3_errmsg(db)));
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
                    Log::warning("Prefs: background checkpoint failed: " + std::string(sqlite3_errmsg(db)));
                    warned = true;
                }
            }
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
};

enum class OpenResult { Ok, Damaged, Failed };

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
    std::string lastError() const { return db ? sqlite3_errmsg(db) : "no database"; }

    OpenResult tryOpen(std::string& why);
    int load();
    void closeFile();
    bool moveAside(const std::string& why);
    int writeKey(std::string_view key);
    bool flushPending();
    bool persist(std::string_view key);
    void noteFailure(std::string_view what);
};

Store& store() {
    static Store instance;
    return instance;
}

[[maybe_unused]] int onJournalCommit(void* context, sqlite3*, const char*, int frames) {
    if (frames >= CHECKPOINT_FRAMES) static_cast<Checkpointer*>(context)->request();
    return SQLITE_OK;
}

bool isDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

OpenResult Store::tryOpen(std::string& why) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A damaged file stays open here: the caller renames it first, because closing the last
    // connection deletes the -wal that belongs to it.
    auto fail = [&](int code) {
        why = lastError();
        if (isDamage(code)) return OpenResult::Damaged;
        shut();
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    // After a burst, the journal file is cut back to this when it starts over.
    if ((rc = exec("PRAGMA journal_size_limit=4194304")) != SQLITE_OK) return fail(rc);
#ifndef __EMSCRIPTEN__
    sqlite3_wal_hook(db, onJournalCommit, &checkpointer); // replaces the automatic checkpoint
#endif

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
        return OpenResult::Damaged;
    }

    if ((rc = exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) !=
        SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &eraseAll, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = load()) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
}

// Reads every row into memory, except keys written before open() (those are newer).
int Store::load() {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr);
    int skipped = 0;
    std::string firstSkipped;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(rows)) != SQLITE_ROW) break;
        if (pendingAll) continue;
        const void* keyBytes = sqlite3_column_blob(rows, 0);
        std::string key = keyBytes ? std::string(static_cast<const char*>(keyBytes),
                                                 static_cast<size_t>(sqlite3_column_bytes(rows, 0)))
                                   : std::string();
        if (pending.count(key)) continue;
        int type = sqlite3_column_type(rows, 1);
        sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(rows, 1) : 0;
        if (type == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(rows, 1);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(rows, 1));
            values.insert_or_assign(std::move(key),
                                    text ? std::string(reinterpret_cast<const char*>(text), size)
                                         : std::string());
        } else if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
            values.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (skipped++ == 0) {
            firstSkipped = key; // left in the file untouched; we just cannot show it
        }
    }
    sqlite3_finalize(rows);
    if (skipped > 0)
        Log::warning("Prefs: ignored " + std::to_string(skipped) +
                     " stored value(s) that are neither an int nor a text, first under '" +
                     printableForLog(firstSkipped, 120) + "'");
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Store::moveAside(const std::string& why) {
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
        Log::error("Prefs: the store '" + file.string() + "' is damaged (" + why +
                   ") and could not be moved aside (" + ec.message() + "); working on memory only");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, base + suffix, ec);
    }
    Log::error("Prefs: the store '" + file.string() + "' is damaged (" + why + "); kept it as '" + base +
               "' and started an empty store");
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

// Stores everything memory owes the file, in one transaction.
bool Store::flushPending() {
    if (!db) return false;
    if (pending.empty() && !pendingAll) return true;
    bool ok = exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok && pendingAll) {
        ok = sqlite3_step(eraseAll) == SQLITE_DONE;
        sqlite3_reset(eraseAll);
        for (auto it = values.begin(); ok && it != values.end(); ++it)
            ok = writeKey(it->first) == SQLITE_OK;
    } else {
        for (auto it = pending.begin(); ok && it != pending.end(); ++it)
            ok = writeKey(*it) == SQLITE_OK;
    }
    if (ok) ok = exec("COMMIT") == SQLITE_OK;
    if (!ok) {
        noteFailure("the values owed from earlier");
        exec("ROLLBACK");
        return false;
    }
    pending.clear();
    pendingAll = false;
    return true;
}

void Store::noteFailure(std::string_view what) {
    if (failedWrites++ == 0)
        Log::error("Prefs: could not store " + std::string(what) + " in '" + file.string() + "': " +
                   lastError() + "; the game goes on with the values in memory and retries on later writes");
}

bool Store::persist(std::string_view key) {
    if (!db) {
        pending.emplace(key);
        return false;
    }
    if (writeKey(key) != SQLITE_OK) {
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

// Stores what is owed, empties the journal into the file and closes; memory is cleared.
void Store::closeFile() {
    if (db) {
        checkpointer.stop();
        flushPending();
        std::lock_guard guard(checkpointer.running());
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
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
    if (result == OpenResult::Damaged) {
        bool moved = s.moveAside(why);
        s.shut();
        // Forget what the damaged file gave before it failed; writes made before open() stay.
        std::erase_if(s.values, [&](const auto& entry) { return !s.pending.count(entry.first); });
        if (!moved) return false;
        result = s.tryOpen(why);
        if (result == OpenResult::Damaged) s.shut();
    }
    if (result != OpenResult::Ok) {
        Log::error("Prefs: cannot open the store '" + file.string() + "' (" + why +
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
