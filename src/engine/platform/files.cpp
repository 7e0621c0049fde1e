// Files implementation over POSIX calls (Linux, Android and iOS alike), so failures carry the
// operating system's reason and a write can be flushed to the device before it is renamed.
#include "engine/platform/files.h"

#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/base/text_util.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace flail {
namespace {

// The mutex guards both paths. `chosen` wins while it is non-empty; `platform` stays cached
// beneath it, so clearing `chosen` falls back without a second lookup.
struct DataDirState {
    std::mutex mutex;
    Files::Path chosen;   // set by setDataDir
    Files::Path platform; // looked up once
};

DataDirState& dataDirState() {
    static DataDirState state;
    return state;
}

// Reads errno, so it must run right after the failed call. Callers that still have a descriptor to
// close or a file to unlink keep the text in a string first, because those calls may overwrite
// errno.
std::string reason() {
    return std::strerror(errno);
}

void logFailure(const char* what, const Files::Path& path, const std::string& why) {
    Log::error(std::string("Files: could not ") + what + " '" + printableForLog(path.string(), 300) +
               "': " + why);
}

// Writes all bytes, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view text) {
    // A string_view need not end in a zero byte, so the count alone ends the loop. If 10 bytes are
    // asked for and 4 are taken, `p` moves on by 4 and 6 remain. Empty text makes no write call
    // and succeeds.
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the write for.
void syncDir(const Files::Path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void Files::setDataDir(const Path& dir) {
    auto& state = dataDirState();
    std::lock_guard lock(state.mutex);
    // Made absolute now, so a later change of working directory does not move the data folder.
    // Normalising is purely textual: "/game/tmp/../data" becomes "/game/data", whether or not
    // either exists.
    state.chosen = dir.empty() ? Path() : std::filesystem::absolute(dir).lexically_normal();
}

Files::Path Files::dataDir() {
    auto& state = dataDirState();
    std::lock_guard lock(state.mutex);
    if (!state.chosen.empty()) return state.chosen;
    if (state.platform.empty()) {
        // Runs with the mutex held, and that mutex is not recursive: the lookup must not call back
        // into dataDir() or setDataDir().
        state.platform = platform::userDataDir();
        if (state.platform.empty()) {
            std::error_code ec;
            state.platform = std::filesystem::current_path(ec) / "flail-data";
            Log::warning("Files: using '" + state.platform.string() + "' as the data folder");
        }
    }
    return state.platform;
}

Files::Path Files::resolve(const Path& path) {
    return path.is_absolute() ? path : dataDir() / path;
}

bool Files::exists(const Path& path) {
    std::error_code ec;
    // The error code keeps this from throwing; a path that cannot be examined counts as absent.
    return std::filesystem::exists(resolve(path), ec);
}

std::optional<std::string> Files::readText(const Path& path, size_t limit) {
    const Path full = resolve(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused just below anyway.
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) logFailure("read", full, reason());
        return std::nullopt;
    }
    struct stat info {};
    std::string why;
    // Checks the open descriptor, not the path, so the file examined is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        why = reason();
    else if (S_ISDIR(info.st_mode))
        why = "it is a folder";
    else if (!S_ISREG(info.st_mode))
        why = "it is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > limit)
        why = "it is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit) +
              " allowed";
    if (!why.empty()) {
        ::close(fd);
        logFailure("read", full, why);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = reason();
            ::close(fd);
            logFailure("read", full, why);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before appending, so `text` never exceeds the limit. With a limit of 100 and 90
        // bytes held, a read of 10 is kept and a read of 20 is refused.
        if (text.size() + static_cast<size_t>(n) > limit) { // it grew while we read
            ::close(fd);
            logFailure("read", full, "it grew past the " + std::to_string(limit) + " bytes allowed");
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::string Files::notWritableReason(const Path& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as regular. A failed stat
    // also gives the empty answer, whatever its cause.
    if (::stat(resolve(path).c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
}

bool Files::writeText(const Path& path, std::string_view text) {
    const Path full = resolve(path);
    const Path dir = full.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        logFailure("write", full, "cannot create its folder: " + ec.message());
        return false;
    }
    // Same folder as the target, so the rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one: "save.txt"
    // written by process 412 first goes to "save.txt.tmp-412-0".
    const Path temp = dir / (full.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)));
    // O_EXCL refuses a name already in use instead of writing into it. The finished file is a new
    // one, so the old file's permissions are not carried over.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logFailure("write", full, reason());
        return false;
    }
    // The flush must precede the rename, or a power cut could leave the final name on contents
    // that never reached the device.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : reason();
    // Closing can report a late write error, so it counts as a failure too, but an earlier reason
    // is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = reason();
    }
    if (ok && ::rename(temp.c_str(), full.c_str()) != 0) {
        ok = false;
        why = reason();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logFailure("write", full, why);
        return false;
    }
    syncDir(dir);
    return true;
}

bool Files::remove(const Path& path) {
    const Path full = resolve(path);
    std::error_code ec;
    // The returned bool is ignored because it is false for a missing path, which counts as success
    // here; only `ec` marks a failure.
    std::filesystem::remove(full, ec);
    if (ec) {
        logFailure("delete", full, ec.message());
        return false;
    }
    return true;
}

bool Files::createDir(const Path& path) {
    const Path full = resolve(path);
    std::error_code ec;
    std::filesystem::create_directories(full, ec);
    // is_directory resets `ec`, so an empty code at this point means the path exists as something
    // other than a folder.
    if (ec || !std::filesystem::is_directory(full, ec)) {
        logFailure("create the folder", full, ec ? ec.message() : "something else is in the way");
        return false;
    }
    return true;
}

} // namespace flail
