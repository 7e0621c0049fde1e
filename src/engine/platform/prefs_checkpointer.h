// The store's checkpoints, apart from the store itself: the free-space figures that size them
// and the worker that runs passive checkpoints on its own connection. Internal to the platform
// library (prefs.cpp and its tests' seam).
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace flail::prefs_detail {

constexpr int CHECKPOINT_FRAMES = 256;                       // journal pages, about 1 MiB
constexpr int SMALL_DISK_CHECKPOINT_FRAMES = 16;             // about 64 KiB
constexpr unsigned long long SMALL_DISK_BYTES = 32ull << 20; // free space below which the disk is small
constexpr unsigned long long JOURNAL_PAGE_BYTES = 4096 + 24; // a page and its frame header
constexpr int BUSY_TIMEOUT_MS = 2000;

/// Bytes free for us in `folder` (the tests' probe when one is set).
unsigned long long freeBytesIn(const std::filesystem::path& folder);
/// Journal pages after which a background checkpoint runs: fewer when `folder` has little room.
int checkpointFramesFor(const std::filesystem::path& folder);

/// Runs passive checkpoints on its own connection so the main thread never waits for a sync.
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
    /// The journal's pages after the last commit.
    std::atomic<int> journalFrames{0};
    /// True when the disk is small enough that the journal must be emptied in small steps, at
    /// once: a journal that grew into the last room could not be emptied into a file that must
    /// grow. Looks at the disk again.
    bool smallSteps() {
        frames_ = checkpointFramesFor(folder_);
        return frames() < CHECKPOINT_FRAMES && journalFrames.load() >= frames();
    }

  private:
    void run(const std::string& file);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool wanted_ = false;
    std::mutex running_;
    std::filesystem::path folder_;
    std::atomic<int> frames_{CHECKPOINT_FRAMES};
};

} // namespace flail::prefs_detail
