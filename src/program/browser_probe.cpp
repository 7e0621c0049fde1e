// What the browser test reads from the running game (web/test): a fighter's place, the coins,
// the safe-area insets and orientation the game works with, whether an object shows, the touch
// targets on screen, and a fetch through the game's own Web, as the status request makes it; it may
// also open a scene. Plain C entry points the page calls with ccall; apart from starting a fetch and
// opening a scene they only read. WebAssembly only.
#ifdef __EMSCRIPTEN__
#include "core/data.h"
#include "engine/platform/web.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"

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

/// 1 when an object called `name` is active in the scene, else 0.
EMSCRIPTEN_KEEPALIVE int flail_object_active(const char* name) {
    const flail::GameObject* go = name ? flail::GameObject::find(name) : nullptr;
    return go && go->activeInHierarchy() ? 1 : 0;
}

/// The scene showing and its touch targets as JSON: {"scene": ..., "targets": [[name, w, h, x, y],
/// ...]}: sizes and centres in drawable pixels, y from the top as the page counts.
EMSCRIPTEN_KEEPALIVE const char* flail_touch_targets() {
    static std::string json;
    flail::Engine* engine = flail::Engine::current();
    flail::EventSystem* events = flail::EventSystem::current();
    json = "{\"scene\": \"" + (engine ? engine->sceneName() : std::string()) + "\", \"targets\": [";
    if (engine && events) {
        bool first = true;
        for (const flail::TouchTarget& t : events->touchTargets(*engine)) {
            const flail::Vec2 c = t.screen.center();
            json += (first ? "" : ", ") + std::string("[\"") + t.object->name + "\", " +
                    std::to_string(t.screen.width) + ", " + std::to_string(t.screen.height) + ", " +
                    std::to_string(c.x) + ", " +
                    std::to_string(static_cast<float>(flail::Screen::height()) - c.y) + "]";
            first = false;
        }
    }
    json += "]}";
    return json.c_str();
}

/// Opens scene `name` at the end of this frame, as a button would. 0 when there is no such scene.
EMSCRIPTEN_KEEPALIVE int flail_load_scene(const char* name) {
    flail::Engine* engine = flail::Engine::current();
    return engine && name && engine->loadScene(name) ? 1 : 0;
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
