// A window's render device on SDL's dummy video driver: a real SDL window (no display needed)
// drawn by SDL's software renderer on the window's framebuffer, so tests can drive the window
// path of SdlRenderDevice (straight to the screen, an off-screen target only for a kept frame).
// SDL-free, like the gamepads' interface, so tests need no SDL headers.
#pragma once

#include "engine/backend/offscreen_device.h"

#include <memory>

namespace flail {

/// A width x height window on the dummy driver and its device; nullptr (logged) when SDL cannot
/// make one. Starts SDL's video until the device goes. Main thread; one at a time.
std::unique_ptr<OffscreenDevice> makeDummyWindowDevice(int width, int height);

} // namespace flail
