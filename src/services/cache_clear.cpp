// The two maintenance commands.
#include "services/cache_clear.h"
#include "services/file_helper.h"

#include "engine/base/log.h"
#include "engine/platform/prefs.h"

namespace flail {

void CacheClear::ClearPref() {
    bool ok = Prefs::deleteAll();
    Log::info(ok ? "cache: every stored setting deleted"
                 : "cache: stored settings cleared in memory; the file still has them");
}

void CacheClear::ClearCachesLevelData() {
    Log::info("cache: deleting the cached remote configuration");
    FileHelper::DeleteRemoteConfigCacheFile();
}

} // namespace flail
