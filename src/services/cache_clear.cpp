// The two maintenance commands.
#include "services/cache_clear.h"
#include "services/file_helper.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "services/path_helper.h"

namespace flail {

bool CacheClear::ClearPref() {
    // A store on memory only (its file could not be opened) has emptied nothing on the disk.
    bool ok = Prefs::deleteAll() && Prefs::isOpen();
    if (ok)
        Log::info("cache: every stored setting deleted");
    else
        Log::warning("cache: stored settings cleared in memory; the file still has them");
    return ok;
}

bool CacheClear::ClearCachesLevelData() {
    Log::info("cache: deleting the cached remote configuration");
    FileHelper::DeleteRemoteConfigCacheFile();
    return !Files::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE());
}

} // namespace flail
