// The browser build's page hooks and its data folder: the saved profile lives under
// /persistent, which web/pre.js mounts on IndexedDB and reads back before main starts; the
// page's back (history) comes in as the back key.
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/web_page.h"
#include "engine/backend/backend.h"
#include "engine/input/input.h"

#include <emscripten.h>

namespace flail {

namespace webpage {
void flushStorage() {
    EM_ASM({
        if (Module.flailFlush) Module.flailFlush();
    });
}
} // namespace webpage

namespace platform {
std::filesystem::path userDataDir() {
    return "/persistent/flail";
}
} // namespace platform

} // namespace flail

/// The page's history entry was taken (a phone's back key): the game gets its back key.
extern "C" EMSCRIPTEN_KEEPALIVE void flail_back_key() {
    flail::Input::submitKey(flail::Key::Back);
}
#endif
