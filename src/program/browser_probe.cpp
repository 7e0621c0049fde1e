// What the browser test reads from the running game (web/test): a fighter's place, the coins,
// the safe-area insets and orientation the game works with, and a fetch through the game's own Web, as the
// status request makes it. Plain C entry points the page calls with ccall; apart from starting a fetch they
// only read. WebAssembly only.
#ifdef __EMSCRIPTEN__
#include "core/data.h"
#include "engine/platform/web.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

#include <emscripten.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {
std::map<int, std::shared_ptr<flail::WebRequest>>& fetches() {
    static std::map<int, std::shared_ptr<flail::WebRequest>> all;
    return all;
}
} // namespace

extern "C" {

/// World x of the first object with `tag` (a fighter's root body), or NaN when there is none.
EMSCRIPTEN_KEEPALIVE double flail_tagged_x(const char* tag) {
    const flail::GameObject* go = tag ? flail::GameObject::findWithTag(tag) : nullptr;
    return go ? static_cast<double>(go->transform.position().x) : std::nan("");
}

/// The game area's safe-area insets as the game uses them: "left,top,right,bottom" in pixels,
/// then " upright" when the device is held upright.
EMSCRIPTEN_KEEPALIVE const char* flail_safe_area() {
    static std::string text;
    flail::SafeInsets in = flail::Screen::safeInsets();
    text = std::to_string(in.left) + "," + std::to_string(in.top) + "," + std::to_string(in.right) + "," +
           std::to_string(in.bottom) + (flail::Screen::upright() ? " upright" : "");
    return text.c_str();
}

/// The player's coins as the store has them.
EMSCRIPTEN_KEEPALIVE int flail_coins() {
    return flail::Data::getCoins();
}

/// Starts fetching `url` with Web::get; the id to ask flail_fetch_result about.
EMSCRIPTEN_KEEPALIVE int flail_fetch(const char* url) {
    static int next = 0;
    fetches()[++next] = flail::Web::get(url ? url : "");
    return next;
}

/// "" while the fetch runs; then "<status> <error>\n<text>" (error "-" when there is none).
EMSCRIPTEN_KEEPALIVE const char* flail_fetch_result(int id) {
    static std::string reply;
    auto it = fetches().find(id);
    if (it == fetches().end() || !it->second->isDone()) return "";
    const flail::WebRequest& r = *it->second;
    reply = std::to_string(r.responseCode()) + " " + (r.error().empty() ? "-" : r.error()) + "\n" + r.text();
    return reply.c_str();
}

} // extern "C"
#endif
