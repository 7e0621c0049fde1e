// Cache locations under the data folder.
#include "services/path_helper.h"

#include "engine/platform/files.h"

namespace flail {

std::filesystem::path PathHelper::CACHE_ROOT_DIRECTORY() {
    return Files::dataDir();
}

std::filesystem::path PathHelper::CACHE_DATA_DIRECTORY() {
    return CACHE_ROOT_DIRECTORY() / CACHE_DIRECTORY_NAME;
}

// Names the path caches/remote_config.json under the data folder and creates nothing;
// FileHelper::WriteAllText makes the folder when it first writes there.
std::filesystem::path PathHelper::CACHE_REMOTE_CONFIG_FILE() {
    return CACHE_DATA_DIRECTORY() / REMOTE_CONFIG_FILE_NAME;
}

} // namespace flail
