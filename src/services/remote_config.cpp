// The cached remote configuration at boot.
#include "services/remote_config.h"
#include "services/file_helper.h"
#include "services/path_helper.h"

#include "engine/base/log.h"

namespace flail {

std::unique_ptr<RemoteConfig> RemoteConfig::Instance;

void RemoteConfig::init() {
    std::filesystem::path file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    std::optional<RemoteConfig> cached = FileHelper::GetJsonDataFromCaches<RemoteConfig>(file);
    if (!cached && Files::exists(file)) Log::warning("config: unreadable cache file; using the built-in values");
    Instance = std::make_unique<RemoteConfig>(cached ? *cached : RemoteConfig{});
}

} // namespace flail
