// The damaged store's swap: the fresh file through its own SQLite connection (rollback journal,
// synchronous=FULL, so it is on the device when the connection closes), then renames, each
// followed by a sync of the folder so the order holds across a power cut too.
#include "engine/platform/prefs_swap.h"

#include "engine/base/text_util.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace flail::prefs_swap {
namespace {

void (*g_hook)(Step) = nullptr;

void reached(Step step) {
    if (g_hook) g_hook(step);
}

std::filesystem::path tempName(const std::filesystem::path& file) {
    return file.string() + ".salvaging";
}

void syncFolder(const std::filesystem::path& file) {
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// "<file>.damaged-<date>-<time>", with "-2", "-3"... when that is taken.
std::string damagedName(const std::filesystem::path& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    for (int n = 2; present(base) || present(base + "-wal"); ++n)
        base = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    return base;
}

} // namespace

void setStepHook(void (*hook)(Step)) {
    g_hook = hook;
}

std::filesystem::path finishedName(const std::filesystem::path& file) {
    return file.string() + ".salvaged";
}

void dropUnfinished(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal"})
        std::filesystem::remove(tempName(file).string() + suffix, ec);
}

bool writeReplacement(const std::filesystem::path& file, const char* tableSql,
                      const std::vector<std::pair<std::string, Value>>& values, std::string& why) {
    const std::filesystem::path temp = tempName(file);
    dropUnfinished(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_stmt* insert = nullptr;
    auto run = [&](const char* sql) {
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };
    run("PRAGMA journal_mode=DELETE");
    run("PRAGMA synchronous=FULL");
    run("BEGIN IMMEDIATE");
    run(tableSql);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert,
                                nullptr);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        sqlite3_bind_text64(insert, 1, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* number = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(insert, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_text64(insert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run("COMMIT");
    if (rc != SQLITE_OK) why = db ? printableForLog(sqlite3_errmsg(db), 200) : "out of memory";
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        why = "it could not be closed";
    }
    if (rc != SQLITE_OK) {
        dropUnfinished(file);
        return false;
    }
    reached(Step::TempWritten);
    if (::rename(temp.c_str(), finishedName(file).c_str()) != 0) {
        why = std::strerror(errno);
        dropUnfinished(file);
        return false;
    }
    syncFolder(file);
    reached(Step::Finished);
    return true;
}

bool finishSwap(const std::filesystem::path& file, std::string& keptAs, std::string& why) {
    const std::string name = file.string();
    keptAs.clear();
    // The database first, then its journal and index under the same new name. A swap resumed
    // after a kill between those finds the database gone and sends what is left to a name of
    // its own: nothing is deleted either way.
    std::string base = damagedName(file);
    if (present(file)) {
        if (::rename(name.c_str(), base.c_str()) != 0) {
            why = std::strerror(errno);
            std::error_code ec;
            std::filesystem::remove(finishedName(file), ec);
            return false;
        }
        keptAs = base;
        syncFolder(file);
    }
    reached(Step::OldMoved);
    // A rollback journal or a write-ahead log left beside the new file would be played into it.
    const std::pair<const char*, Step> companions[] = {
        {"-wal", Step::JournalMoved}, {"-journal", Step::JournalMoved}, {"-shm", Step::IndexMoved}};
    for (const auto& [suffix, step] : companions) {
        std::string companion = name + suffix;
        if (present(companion) && ::rename(companion.c_str(), (base + suffix).c_str()) != 0) {
            why = std::strerror(errno);
            return false; // the replacement stays finished: the next open tries again
        }
        syncFolder(file);
        if (std::string_view(suffix) != "-wal") reached(step);
    }
    if (::rename(finishedName(file).c_str(), name.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    syncFolder(file);
    reached(Step::Swapped);
    return true;
}

} // namespace flail::prefs_swap
