// A seam for the store's tests: the free space the store sees in its folder (statvfs by default),
// so a test's small simulated disk makes the store checkpoint as it would on a small real one.
#pragma once

#include <filesystem>

namespace flail::prefs_testing {

using FreeSpaceProbe = unsigned long long (*)(const std::filesystem::path& folder);
/// nullptr goes back to the file system's own figure.
void setFreeSpaceProbe(FreeSpaceProbe probe);

} // namespace flail::prefs_testing
