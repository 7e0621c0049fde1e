// The browser build's page hooks and its data folder: the saved profile lives under
// /persistent, which web/pre.js mounts on IndexedDB and reads back before main starts; the
// page's back (history) comes in as the back key.
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/web_page.h"
#include "engine/backend/backend.h"
#include "engine/input/input.h"

#include <emscripten.h>

// Module.flailSafeArea is [left, top, right, bottom] in CSS pixels (web/index.html measures it
// anew, a new array, on every resize and rotation); the canvas' drawable may have more pixels
// than its CSS size (the device's pixel ratio). Asked every frame: the drawable pixels are worked
// out again only when the page measured or the drawable changed, as the canvas' CSS width is a
// layout read.
EM_JS(void, flail_page_safe_area, (int* out), {
    var a = Module.flailSafeArea;
    var c = Module.canvas;
    if (!a || !c) return;
    var s = Module.flailSafeAreaPixels;
    if (!s || s.area != a || s.width != c.width || s.height != c.height) {
        if (!c.clientWidth) return;
        var k = c.width / c.clientWidth;
        s = Module.flailSafeAreaPixels = {area : a, width : c.width, height : c.height, px : []};
        for (var i = 0; i < 4; ++i)
            s.px.push(Math.max(0, Math.round((a[i] || 0) * k)));
    }
    for (var j = 0; j < 4; ++j)
        HEAP32[(out >> 2) + j] = s.px[j];
});

EM_JS(int, flail_page_upright, (), { return Module.flailUpright ? 1 : 0; });

namespace flail {

namespace webpage {
void flushStorage() {
    EM_ASM({
        if (Module.flailFlush) Module.flailFlush();
    });
}

SafeInsets safeInsets() {
    int in[4] = {0, 0, 0, 0}; // left, top, right, bottom
    flail_page_safe_area(in);
    return {in[0], in[2], in[1], in[3]};
}

bool upright() {
    return flail_page_upright() != 0;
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
