// PathHelper: where the game's caches live inside the data folder (--data-dir, else the
// platform's per-user folder). Read each time, so a data folder set at start-up (or by a test)
// is always the one used.
#pragma once

#include <filesystem>

namespace flail {

class PathHelper {
  public:
    static constexpr const char* CACHE_DIRECTORY_NAME = "caches";
    static constexpr const char* REMOTE_CONFIG_FILE_NAME = "remote_config.json";

    /// The persistent data folder.
    static std::filesystem::path CACHE_ROOT_DIRECTORY();
    /// The cache folder inside it.
    static std::filesystem::path CACHE_DATA_DIRECTORY();
    /// The cached remote configuration.
    static std::filesystem::path CACHE_REMOTE_CONFIG_FILE();
};

} // namespace flail
