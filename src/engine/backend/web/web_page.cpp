// The browser build's page hooks and its data folder: the saved profile lives under
// /persistent, which web/pre.js mounts on IndexedDB and reads back before main starts.
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/web_page.h"
#include "engine/backend/backend.h"

#include <emscripten.h>

namespace flail {

namespace webpage {
void flushStorage() {
    EM_ASM({
        if (Module.flailFlush) Module.flailFlush();
    });
}

SafeInsets safeInsets() {
    // Module.flailSafeArea is [left, top, right, bottom] in CSS pixels; the canvas' drawable may
    // have more pixels than its CSS size (the device's pixel ratio).
    int in[4] = {0, 0, 0, 0};
    EM_ASM(
        {
            var a = Module.flailSafeArea, c = Module.canvas;
            if (!a || !c || !c.clientWidth) return;
            var k = c.width / c.clientWidth;
            for (var i = 0; i < 4; ++i)
                HEAP32[($0 >> 2) + i] = Math.max(0, Math.round((a[i] || 0) * k));
        },
        in);
    return {in[0], in[2], in[1], in[3]};
}

bool upright() {
    return EM_ASM_INT({ return Module.flailUpright ? 1 : 0; }) != 0;
}
} // namespace webpage

namespace platform {
std::filesystem::path userDataDir() {
    return "/persistent/flail";
}
} // namespace platform

} // namespace flail
#endif
