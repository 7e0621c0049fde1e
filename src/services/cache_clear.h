// CacheClear: developers' maintenance commands (the program's --reset-profile runs both): wipe the
// settings store, and drop the cached remote configuration.
#pragma once

namespace flail {

class CacheClear {
  public:
    /// Deletes every item of the settings store.
    static void ClearPref();
    /// Deletes the cached remote configuration.
    static void ClearCachesLevelData();
};

} // namespace flail
