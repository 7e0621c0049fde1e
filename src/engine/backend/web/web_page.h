// The page around the browser build (web/index.html and web/pre.js): what the game asks of it.
// Built for WebAssembly only.
#pragma once

namespace flail::webpage {

/// Writes the data folder back to the browser's IndexedDB now (it is also written shortly after
/// every change). Returns at once; the browser finishes the write.
void flushStorage();

} // namespace flail::webpage
