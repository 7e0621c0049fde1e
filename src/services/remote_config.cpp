// The cached remote configuration at boot.
#include "services/remote_config.h"
#include "services/file_helper.h"
#include "services/path_helper.h"

namespace flail {

std::unique_ptr<RemoteConfig> RemoteConfig::Instance;

void RemoteConfig::init() {
    std::filesystem::path file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    std::optional<RemoteConfig> cached = FileHelper::GetJsonDataFromCaches<RemoteConfig>(file);
    // An unreadable file has already been logged (one line naming it); the defaults stand in.
    Instance = std::make_unique<RemoteConfig>(cached ? *cached : RemoteConfig{});
}

} // namespace flail
