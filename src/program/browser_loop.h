// The browser form of the frame loop: a page cannot block in a loop of its own, so the browser
// calls one frame per display refresh and main returns at once. Built for WebAssembly only.
#pragma once

#include <functional>

namespace flail {

/// Starts calling `frame` once per display frame until it returns false; then `finish` runs once
/// and its exit code is told to the page (`flailStopped` in index.html). Returns at once.
void runInBrowser(std::function<bool()> frame, std::function<int()> finish);

/// Tells the page the milliseconds of the frame just run by phase (poll, pointer, game, render,
/// end: `FramePhases`), kept as `Module.flailPhaseTimes`, the last 600 frames (`--stats`).
void tellPageFramePhases(const double* ms, int count);

} // namespace flail
