// CacheClear: developers' maintenance commands (the program's --reset-profile runs both): wipe the
// settings store, and drop the cached remote configuration.
#pragma once

namespace flail {

class CacheClear {
  public:
    /// Deletes every item of the settings store; true when its file holds none either.
    static bool ClearPref();
    /// Deletes the cached remote configuration; true when the file is gone (or never was).
    static bool ClearCachesLevelData();
};

} // namespace flail
