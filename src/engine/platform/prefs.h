// Prefs: the settings store. Int and text values under text keys, in one SQLite file in the
// data folder (WAL journal), mirrored in memory so reads never touch the disk.
//
// Durability: a write is committed before the call returns, so it survives the process being
// killed at any moment after. The journal is synced at checkpoints (app background, close, and
// in the background every ~1 MiB of journal), so a power cut can lose the writes since the last
// sync but never leaves a damaged file.
//
// Failures never stop the game:
// - a damaged file (not a database, failed integrity check) is renamed to
//   "<file>.damaged-<date>-<time>" (its -wal and -shm alongside), one error line is logged and
//   the store starts empty. The fresh file is written whole first and swapped in after the
//   rename (prefs_swap.h), so a kill at any moment leaves the old file or the finished new one;
// - a readable file that would not give back what is written to it (another text encoding, a key
//   that is not a text, a foreign layout, or a file SQLite opens read-only, such as a newer
//   format) is moved aside the same way, and its int and text values under text keys are carried
//   into the fresh store (keys stored as bytes too, where no text key has that name);
// - a file that cannot be opened at all (unwritable folder, bad path) is left alone, one error
//   line is logged and the store works on memory only;
// - a write that fails for lack of space empties the journal into the file (which gives its room
//   back) and tries once more; a write that still fails keeps the new value in memory, the first
//   failure of a run of failures logs one error line, and every later write, checkpoint() and
//   close() tries again to store everything still owed. close() empties the journal before it
//   does. Values still owed after that are lost (logged). On a nearly full disk the journal is
//   emptied every 64 KiB instead of every 1 MiB, and in steps of a quarter of the free room
//   when that is less. poll() retries what is owed about once a second, and
//   takeStorageFullNotice() tells the game to say so on screen;
// - a folder with no room for the journal's 32 KiB index (-shm) is opened for this process
//   alone, the index in memory, so the whole profile still reads;
// - a folder with no room to create the store at all (a first launch on a full disk) raises the
//   notice too; poll() tries to open it again about once a second, quietly, and stores what is
//   owed the moment it opens.
//
// Kinds: a key holds either an int or a text; the last write decides. A typed read of a key that
// holds the other kind converts it when it can (the text "900" reads as 900, the int 7 as "7")
// and gives the default when it cannot; either way one warning per key is logged. Writes made before open()
// live in memory and are stored by open(), replacing what the file had under those keys.
//
// Threads: every call is safe from any thread (one internal lock). The game uses the main thread;
// checkpoint() may come from the platform's event-filter thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace flail {

class Prefs {
  public:
    static constexpr const char* FILE_NAME = "prefs.db";

    /// Opens (or creates) the store at dataDir()/prefs.db. True when a file backs it.
    static bool open();
    /// Opens (or creates) the store in `file`, closing any open one first. True when a file
    /// backs the store; false when it works on memory only (the reason is logged).
    static bool open(const std::filesystem::path& file);
    /// Stores what is still owed, syncs, and closes; memory is cleared. Safe when not open.
    static void close();
    /// True while a file backs the store.
    static bool isOpen();
    /// The file given to the last open(), empty when none.
    static std::filesystem::path path();

    /// The int under `key`, or `defaultValue` when the key is missing or holds a text.
    static int getInt(std::string_view key, int defaultValue = 0);
    /// The text under `key`, or `defaultValue` when the key is missing or holds an int.
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static bool hasKey(std::string_view key);
    /// True when `key` holds a text (false for an int or a missing key).
    static bool holdsText(std::string_view key);

    /// Sets and stores; true when the value is in the file when the call returns.
    static bool setInt(std::string_view key, int value);
    static bool setString(std::string_view key, std::string_view value);
    /// Makes room in memory for `key`'s first value, so the write that first stores it (a coin
    /// balance in a fight) allocates nothing. Stores nothing: the key stays missing until set.
    static void reserve(std::string_view key);
    /// Removes one key; true when the file no longer has it either.
    static bool deleteKey(std::string_view key);
    /// Removes every key; true when the file is empty too.
    static bool deleteAll();

    /// Retries owed writes, then moves the journal into the database file and syncs it. Call
    /// when the app goes to the background. Takes milliseconds (it syncs); true on success.
    static bool checkpoint();

    /// Once a frame (PlatformServices): about once a second, tries again to store what is owed,
    /// so values kept in memory on a full disk land as soon as room comes back.
    static void poll();
    /// True once each time writes start failing for lack of room (or the store cannot be opened
    /// for it): the game shows the player that progress is not being saved. Any thread.
    static bool takeStorageFullNotice();

    /// Number of keys whose value in memory is not yet in the file (after failures, or before
    /// open()); for diagnostics and tests.
    static size_t pendingCount();
};

} // namespace flail
