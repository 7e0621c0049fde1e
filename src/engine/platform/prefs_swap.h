// The crash-safe swap that replaces a damaged store file with a fresh one. The fresh store is
// written whole beside the old one (a temporary file, synced, then renamed to "<file>.salvaged",
// which marks it finished), the old file and its journal files are moved aside as
// "<file>.damaged-<date>-<time>", and only then does the finished file take the store's name.
// A run killed at any step leaves the old file or the finished new one; the next open() finishes
// a swap it finds half done before reading anything.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace flail::prefs_swap {

using Value = std::variant<int, std::string>;

/// The moments a kill can fall between, in order; a test's hook may end the process at any.
enum class Step { TempWritten = 1, Finished, OldMoved, JournalMoved, IndexMoved, Swapped };
constexpr int STEP_COUNT = 6;
/// Called after each step (tests kill the process there); nullptr for none.
void setStepHook(void (*hook)(Step));

/// The finished replacement's name for `file`.
std::filesystem::path finishedName(const std::filesystem::path& file);

/// Writes `values` under `tableSql` as a whole store at finishedName(file). False, with the
/// reason in `why`, when it cannot (the old file is then untouched and nothing new is left).
bool writeReplacement(const std::filesystem::path& file, const char* tableSql,
                      const std::vector<std::pair<std::string, Value>>& values, std::string& why);

/// Moves `file` (when there) and its journal files aside and renames the finished replacement
/// to `file`. The kept copy's name goes to `keptAs` (empty when no old file was left). False,
/// with `why`, when a rename fails; the replacement is then removed and the old file stays.
bool finishSwap(const std::filesystem::path& file, std::string& keptAs, std::string& why);

/// Removes what a swap killed before its replacement was finished left behind.
void dropUnfinished(const std::filesystem::path& file);

} // namespace flail::prefs_swap
