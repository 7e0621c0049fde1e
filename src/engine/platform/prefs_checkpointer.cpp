// The checkpoint worker and the free-space figures (statvfs, or a test's probe).
#include "engine/platform/prefs_checkpointer.h"

#include "engine/base/log.h"
#include "engine/base/text_util.h"
#include "engine/platform/prefs_testing.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>

namespace flail {

namespace {
std::atomic<prefs_testing::FreeSpaceProbe> g_freeSpaceProbe{nullptr};
} // namespace

void prefs_testing::setFreeSpaceProbe(FreeSpaceProbe probe) {
    g_freeSpaceProbe = probe;
}

namespace prefs_detail {

unsigned long long freeBytesIn(const std::filesystem::path& folder) {
    if (auto probe = g_freeSpaceProbe.load()) return probe(folder);
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return ~0ull;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
}

int checkpointFramesFor(const std::filesystem::path& folder) {
    unsigned long long freeBytes = freeBytesIn(folder);
    if (freeBytes >= SMALL_DISK_BYTES) return CHECKPOINT_FRAMES;
    // In small steps when the room is nearly gone: a journal allowed to fill the disk could not be
    // emptied any more, as the file it empties into may need to grow (a quarter of the room).
    auto steps = static_cast<int>(freeBytes / (4 * JOURNAL_PAGE_BYTES));
    return std::clamp(steps, 1, SMALL_DISK_CHECKPOINT_FRAMES);
}

void Checkpointer::run(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::warning("Prefs: background checkpoints are off: " + printableForLog(sqlite3_errmsg(db), 200));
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

} // namespace prefs_detail
} // namespace flail
