// The per-user data folder from SDL: ~/.local/share/flail/flail on Linux, the app's internal
// storage on Android, Library/Application Support on iOS. The browser build keeps its data
// folder on IndexedDB instead (backend/web/web_page.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <SDL.h>

namespace flail::platform {

std::filesystem::path userDataDir() {
    char* raw = SDL_GetPrefPath("flail", "flail");
    if (!raw) {
        Log::error(std::string("Files: the platform gives no data folder: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path dir(raw);
    SDL_free(raw);
    return dir;
}

} // namespace flail::platform
#endif
