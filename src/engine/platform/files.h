// Files: whole-text files in the game's persistent data folder (profile, caches). A relative
// path is taken inside the data folder; writes go through a temporary file and a rename, so a
// crash or a kill leaves either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace flail {

class Files {
  public:
    using Path = std::filesystem::path;

    /// Sets the persistent data folder (created on first write). Call at start-up, before any
    /// other Files or Prefs call; an empty path goes back to the platform's per-user folder.
    static void setDataDir(const Path& dir);
    /// The data folder: the one set, or else the platform's per-user folder for this game.
    static Path dataDir();
    /// `path` made absolute: relative paths are inside dataDir(), absolute ones are kept.
    static Path resolve(const Path& path);

    /// True when something (file or folder) exists at `path`. No log line.
    static bool exists(const Path& path);
    /// Largest file readText reads unless told otherwise.
    static constexpr size_t DEFAULT_READ_LIMIT = 16u << 20;
    /// The whole file as bytes; none for a missing file (silently) or an unreadable one (logged).
    /// Only a regular file of at most `limit` bytes is read: a folder, a FIFO, a device or a
    /// bigger file is refused with one line, and the open never blocks (a FIFO with no writer).
    static std::optional<std::string> readText(const Path& path, size_t limit = DEFAULT_READ_LIMIT);
    /// Why `path` cannot be opened for writing a whole file: something other than a regular
    /// file is there (a FIFO, a device, a folder). Empty when it is missing or a regular file.
    static std::string notWritableReason(const Path& path);
    /// Replaces the file with `text`, creating missing folders; atomic (temporary file, flush,
    /// rename). False and one error line on failure; the old file, if any, is then untouched.
    static bool writeText(const Path& path, std::string_view text);
    /// Deletes a file or an empty folder. True when nothing is left at `path` (also when it was
    /// already missing); false and an error line otherwise.
    static bool remove(const Path& path);
    /// Creates the folder and its missing parents. True when it exists as a folder afterwards.
    static bool createDir(const Path& path);
};

} // namespace flail
