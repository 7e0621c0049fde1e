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
#include "engine/platform/prefs_checkpointer.h"
#include "engine/platform/prefs_swap.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace flail {
using namespace prefs_detail;
namespace {

constexpr int OWED_RETRY_FRAMES = 60; // poll() tries to store what is owed about once a second
// Reading a hostile file is cut off after this many progress calls (each every 1000 VM steps),
// so a crafted schema or a huge table cannot hold up the start of the game.
constexpr int OPEN_PROGRESS_LIMIT = 20000;
// Our one table, as SQLite keeps its definition in the file.
#define FLAIL_PREFS_TABLE "prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
constexpr const char* TABLE_SQL = "CREATE TABLE " FLAIL_PREFS_TABLE;
constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS " FLAIL_PREFS_TABLE;
#undef FLAIL_PREFS_TABLE

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Value = std::variant<int, std::string>;
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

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
    ValueMap spare;           // made ahead for keys not stored yet (reserve), moved into values when set
    KeySet pending;           // keys whose memory value the file does not have yet
    bool pendingAll = false;  // a deleteAll the file has not seen yet
    int failedWrites = 0;     // in the current run of failures
    bool outOfRoom = false;   // the current run of failures is for lack of space
    bool exclusive = false;   // opened with its journal index in memory (no room for the -shm file)
    int openCode = SQLITE_OK; // of the last failed tryOpen
    int framesSinceRetry = 0;
    bool openOwed = false; // open() found no room even to create or read the file: poll() retries
    KeySet kindNoted;      // keys whose value of the other kind a read has logged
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

    bool openFile(bool retry);
    OpenResult tryOpen(std::string& why);
    std::string distrust();
    int load();
    size_t salvage();
    void closeFile();
    bool replaceDamaged(const std::string& why, size_t salvaged);
    int writeKey(std::string_view key);
    int writePending();
    bool flushPending();
    bool checkpointFull();
    bool reopenAlone();
    bool persist(std::string_view key);
    void noteFailure(std::string_view what, int rc);
    void noteStored();
};

// Set when writes start failing for lack of room; Prefs::takeStorageFullNotice() clears it.
std::atomic<bool> g_fullNotice{false};

Store& store() {
    static Store instance;
    return instance;
}

[[maybe_unused]] int onJournalCommit(void* context, sqlite3*, const char*, int frames) {
    auto* checkpointer = static_cast<Checkpointer*>(context);
    checkpointer->journalFrames = frames;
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
        openCode = code;
        why = lastError();
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        if (isDamage(code)) return OpenResult::Damaged;
        shut();
        return OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // Before the first read: the journal's index then lives in this process's memory, not in a
    // 32 KiB -shm file that a full disk has no room for. No other connection can share the file.
    if (exclusive && (rc = exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
    int progressCalls = 0;
    sqlite3_progress_handler(db, 1000, stopSlowReads, &progressCalls);

    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK)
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
    // After a burst, the journal file is cut back to this when it starts over; to nothing on a
    // small disk, where its room is wanted back at once.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const bool smallDisk = checkpointFramesFor(folder) < CHECKPOINT_FRAMES;
    if ((rc = exec(smallDisk ? "PRAGMA journal_size_limit=0" : "PRAGMA journal_size_limit=4194304")) !=
        SQLITE_OK)
        return fail(rc);
#ifndef __EMSCRIPTEN__
    if (exclusive) // no second connection can reach the file: SQLite checkpoints inline, often
        sqlite3_wal_autocheckpoint(db, checkpointFramesFor(folder));
    else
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
// as UTF-8 whatever the file's encoding, into memory and owed to the fresh file; then the keys
// stored as bytes, where no text key of that name was found (the text key is the one the game
// wrote last). Keys written before open() win. Returns how many values were carried over.
size_t Store::salvage() {
    if (pendingAll) return 0;
    int progressCalls = 0;
    sqlite3_progress_handler(db, 1000, stopSlowReads, &progressCalls);
    sqlite3_stmt* rows = nullptr;
    size_t carried = 0;
    KeySet taken;
    if (sqlite3_prepare_v2(db,
                           "SELECT key, value, typeof(key) = 'blob' FROM prefs WHERE typeof(key) IN "
                           "('text', 'blob') AND typeof(value) IN ('integer', 'text') ORDER BY 3",
                           -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const bool bytes = sqlite3_column_int(rows, 2) != 0;
            const void* keyData = bytes ? sqlite3_column_blob(rows, 0) : sqlite3_column_text(rows, 0);
            if (!keyData) continue;
            std::string key(static_cast<const char*>(keyData),
                            static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
            if (pending.count(key) || (bytes && taken.count(key))) continue;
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
            taken.insert(key);
            pending.insert(std::move(key));
            ++carried;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return carried;
}

// The damaged file (already closed) is replaced by a fresh one holding what memory has: written
// whole beside it, then swapped in (prefs_swap.h). False when that cannot be done: the old file
// stays where it is and the game works on memory, the carried values included.
bool Store::replaceDamaged(const std::string& why, size_t salvaged) {
    std::vector<std::pair<std::string, prefs_swap::Value>> rows(values.begin(), values.end());
    std::string failure, keptAs;
    if (!prefs_swap::writeReplacement(file, TABLE_SQL, rows, failure) ||
        !prefs_swap::finishSwap(file, keptAs, failure)) {
        Log::error("Prefs: the store '" + shownFile() + "' is damaged (" + why +
                   ") and could not be replaced (" + failure + "); working on memory only" +
                   (salvaged ? " with the " + std::to_string(salvaged) + " value(s) it still held" : ""));
        return false;
    }
    std::string fresh = salvaged == 0 ? "started an empty store"
                                      : "started a fresh store with the " + std::to_string(salvaged) +
                                            " value(s) it still held";
    Log::error("Prefs: the store '" + shownFile() + "' is damaged (" + why + "); kept it as '" +
               printableForLog(keptAs, 300) + "' and " + fresh);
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
    if (isFull(rc) && reopenAlone()) rc = writePending();
    if (rc != SQLITE_OK) {
        noteFailure("the values owed from earlier", rc);
        return false;
    }
    pending.clear();
    pendingAll = false;
    noteStored();
    return true;
}

// When even an empty journal finds no room: the shared index (-shm, 32 KiB) is given back by
// closing, and the file opened again for this process alone, its index in memory. True when the
// store is open again that way (memory keeps every value either way).
bool Store::reopenAlone() {
    if (exclusive || !db) return false;
    checkpointer.stop();
    shut(); // the last connection to close removes the -shm
    exclusive = true;
    std::string why;
    ValueMap kept = values; // memory is newer than the file: the reopen's read must not win
    OpenResult result = tryOpen(why);
    values = std::move(kept);
    if (result != OpenResult::Ok) {
        shut();
        Log::error("Prefs: cannot open the store '" + shownFile() + "' again (" + why +
                   "); the game goes on with values in memory only");
        return false;
    }
    Log::warning("Prefs: no room left beside the store '" + shownFile() +
                 "'; opened it again for this process alone, its index in memory");
    return true;
}

// Moves the whole journal into the file and cuts the journal to nothing, which gives back the
// room it took. True when it completed.
bool Store::checkpointFull() {
    std::lock_guard guard(checkpointer.running());
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void Store::noteFailure(std::string_view what, int rc) {
    if (failedWrites++ == 0)
        Log::error("Prefs: could not store " + std::string(what) + " in '" + shownFile() + "': " +
                   lastError() + "; the game goes on with the values in memory and retries on later writes");
    if (isFull(rc) && !outOfRoom) {
        outOfRoom = true;
        g_fullNotice = true;
    }
}

void Store::noteStored() {
    if (failedWrites == 0) return;
    Log::info("Prefs: storing works again after " + std::to_string(failedWrites) + " failed attempt(s)");
    failedWrites = 0;
    outOfRoom = false;
    g_fullNotice = false;
}

bool Store::persist(std::string_view key) {
    if (!db) {
        pending.emplace(key);
        return false;
    }
    int rc = writeKey(key);
    if (isFull(rc) && checkpointFull()) rc = writeKey(key);
    if (isFull(rc) && reopenAlone()) rc = writeKey(key);
    if (rc != SQLITE_OK) {
        pending.emplace(key);
        noteFailure("'" + printableForLog(key, 120) + "'", rc);
        return false;
    }
    if (auto owed = pending.find(key); owed != pending.end()) pending.erase(owed);
    if (flushPending()) noteStored();
    if (!exclusive && checkpointer.smallSteps() && checkpointFull()) checkpointer.journalFrames = 0;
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
    outOfRoom = false;
    exclusive = false;
    framesSinceRetry = 0;
    openOwed = false;
    kindNoted.clear();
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
    s.openOwed = false;
    return s.openFile(false);
}

// Opens `file`, keeping what memory holds (it wins over the file). A retry (poll() on a disk that
// had no room for the store at all) stays quiet while there is still no room.
bool Store::openFile(bool retry) {
    Store& s = *this;
    s.exclusive = false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // A replacement an earlier run finished writing but was stopped before swapping in.
    if (std::filesystem::exists(prefs_swap::finishedName(file), ec)) {
        std::string keptAs, failure;
        if (!prefs_swap::finishSwap(file, keptAs, failure)) {
            Log::error("Prefs: cannot finish replacing the damaged store '" + s.shownFile() + "' (" +
                       failure + "); the game goes on with values in memory only");
            return false;
        }
        Log::error("Prefs: finished replacing the damaged store '" + s.shownFile() +
                   "', which an earlier run was stopped in the middle of" +
                   (keptAs.empty() ? std::string()
                                   : "; kept the old file as '" + printableForLog(keptAs, 300) + "'"));
    } else {
        prefs_swap::dropUnfinished(file);
    }

    std::string why;
    OpenResult result = s.tryOpen(why);
    if (result == OpenResult::Failed && ((s.openCode & 0xFF) == SQLITE_IOERR || isFull(s.openCode))) {
        // Most likely no room for the journal's index: read with the index in memory instead, so
        // the whole profile shows; writes that do not fit are then kept owed in memory.
        if (!retry)
            Log::warning("Prefs: the store '" + s.shownFile() + "' cannot be shared (" + why +
                         "); opening it for this process alone");
        s.exclusive = true;
        // A -shm shorter than the index's first 32 KiB is what this failed attempt left: no
        // connection can be using it, and its room is what the journal needs now.
        std::filesystem::path index = file.string() + "-shm";
        if (auto size = std::filesystem::file_size(index, ec); !ec && size < 32768)
            std::filesystem::remove(index, ec);
        result = s.tryOpen(why);
    }
    if (result == OpenResult::Damaged || result == OpenResult::Untrusted) {
        // Nothing of the old file is in memory yet; writes made before open() stay and win.
        size_t salvaged = result == OpenResult::Untrusted ? s.salvage() : 0;
        // Closing must not write the old journal into the old file: it is kept as found.
        sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        s.shut();
        if (!s.replaceDamaged(why, salvaged)) return false;
        result = s.tryOpen(why);
        if (result != OpenResult::Ok) s.shut();
    }
    if (result != OpenResult::Ok) {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        const bool noRoom = isFull(s.openCode) ||
                            ((s.openCode & 0xFF) == SQLITE_IOERR && freeBytesIn(folder) < SMALL_DISK_BYTES);
        if (retry && noRoom) return false; // still no room: the first attempt said so
        Log::error("Prefs: cannot open the store '" + s.shownFile() + "' (" + why +
                   "); the game goes on with values in memory only" +
                   (noRoom ? "; it is tried again while the game runs" : ""));
        // No room even to open: nothing the player earns is kept until there is.
        if (noRoom) g_fullNotice = true;
        s.openOwed = noRoom;
        return false;
    }
    s.openOwed = false;
    if (!s.exclusive) s.checkpointer.start(file.string());
    const size_t owed = s.pending.size() + (s.pendingAll ? 1 : 0);
    const bool stored = s.flushPending();
    if (retry) {
        Log::info("Prefs: the store '" + s.shownFile() + "' opened now that there is room; " +
                  std::to_string(owed) + " change(s) " + (stored ? "stored" : "still owed"));
        if (stored) g_fullNotice = false;
    }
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
    if (const int* number = std::get_if<int>(&it->second)) return *number;
    // A text where a number belongs: its number when it is one ("900"), else the default.
    const std::string& text = std::get<std::string>(it->second);
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    bool whole = ec == std::errc() && end == text.data() + text.size() && !text.empty();
    if (s.kindNoted.insert(std::string(key)).second)
        Log::warning("Prefs: '" + printableForLog(key, 120) + "' holds the text '" +
                     printableForLog(text, 60) + "' where a number is read; " +
                     (whole ? "reading it as " + std::to_string(number)
                            : "it is not one, reading " + std::to_string(defaultValue)));
    return whole ? number : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::string(defaultValue);
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    std::string decimal = std::to_string(std::get<int>(it->second)); // a number where a text belongs
    if (s.kindNoted.insert(std::string(key)).second)
        Log::warning("Prefs: '" + printableForLog(key, 120) + "' holds the number " + decimal +
                     " where a text is read; reading it as '" + decimal + "'");
    return decimal;
}

bool Prefs::hasKey(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

bool Prefs::holdsText(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && std::holds_alternative<std::string>(it->second);
}

void Prefs::reserve(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (s.values.find(key) != s.values.end() || s.spare.find(key) != s.spare.end()) return;
    s.spare.emplace(std::string(key), 0);
    s.values.reserve(s.values.size() + s.spare.size()); // and no rehash when they move in
}

namespace {
// A new key's entry: the one reserve made for it, or a fresh one.
void addValue(Store& s, std::string_view key, Value value) {
    if (auto spare = s.spare.find(key); spare != s.spare.end()) {
        auto node = s.spare.extract(spare);
        node.mapped() = std::move(value);
        s.values.insert(std::move(node));
        return;
    }
    s.values.emplace(std::string(key), std::move(value));
    s.values.reserve(s.values.size() + s.spare.size()); // still no rehash for the reserved ones
}
} // namespace

bool Prefs::setInt(std::string_view key, int value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        addValue(s, key, value);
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
        addValue(s, key, std::string(value));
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

void Prefs::poll() {
    Store& s = store();
    std::unique_lock lock(s.mutex, std::try_to_lock); // a frame never waits for a checkpoint
    if (!lock.owns_lock()) return;
    if (!s.db && !s.openOwed) return;
    if (s.db && s.pending.empty() && !s.pendingAll) return;
    if (++s.framesSinceRetry < OWED_RETRY_FRAMES) return;
    s.framesSinceRetry = 0;
    if (!s.db) {
        (void)s.openFile(true);
        return;
    }
    if (s.flushPending()) s.noteStored();
}

bool Prefs::takeStorageFullNotice() {
    return g_fullNotice.exchange(false);
}

size_t Prefs::pendingCount() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.pending.size() + (s.pendingAll ? 1 : 0);
}

} // namespace flail
