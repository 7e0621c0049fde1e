// The page around the browser build (web/index.html and web/pre.js): what the game asks of it.
// Built for WebAssembly only.
#pragma once

#include "engine/render/screen.h"

namespace flail::webpage {

/// Writes the data folder back to the browser's IndexedDB now (it is also written shortly after
/// every change). Returns at once; the browser finishes the write.
void flushStorage();

/// The page's safe-area insets (its CSS env(safe-area-inset-*), which the page measures again on
/// every resize and rotation) in the canvas' drawable pixels; all 0 where the page has none.
SafeInsets safeInsets();
/// Whether the page is in portrait (the page keeps the canvas landscape and shows a hint).
bool upright();

} // namespace flail::webpage
