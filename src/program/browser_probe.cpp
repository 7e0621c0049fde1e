// What the browser test reads from the running game (web/test): a fighter's place, the coins,
// the frame count and the time frames take. Plain C entry points the page calls with ccall;
// they only read. Built for WebAssembly only.
#ifdef __EMSCRIPTEN__
#include "core/data.h"
#include "engine/scene/game_object.h"

#include <emscripten.h>

#include <cmath>

extern "C" {

/// World x of the first object with `tag` (a fighter's root body), or NaN when there is none.
EMSCRIPTEN_KEEPALIVE double flail_tagged_x(const char* tag) {
    const flail::GameObject* go = tag ? flail::GameObject::findWithTag(tag) : nullptr;
    return go ? static_cast<double>(go->transform.position().x) : std::nan("");
}

/// The player's coins as the store has them.
EMSCRIPTEN_KEEPALIVE int flail_coins() { return flail::Data::getCoins(); }

} // extern "C"
#endif
