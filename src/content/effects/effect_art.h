// The combat effects' particle pictures can be painted ahead, off the main thread, so the first
// hit of a fight does not paint them inside its frame.
#pragma once

namespace flail {

/// Starts painting the effect pictures on a worker; the first effect made takes them from it
/// (waiting if it has not finished). Main thread; a second call does nothing. Without threads
/// (the browser) the painting waits for that first effect.
void prepareEffectArt();

} // namespace flail
