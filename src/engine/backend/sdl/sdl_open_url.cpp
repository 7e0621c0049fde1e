// Opening a web address with the system: SDL_OpenURL starts the default browser on the
// desktop (on Linux it runs xdg-open with the address as its one argument, no shell between),
// sends a view intent on Android and calls window.open in a browser. App::openUrl has already
// refused anything but a plain http(s) address.
#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <SDL.h>

namespace flail::platform {

bool systemOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error(std::string("App: the system could not open an address: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace flail::platform
