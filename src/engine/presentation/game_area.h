// GameArea: where the game sits in the drawable area. The game is a landscape game (phones lock
// it so): a window narrower than MIN_ASPECT shows it at that shape, full width, centred between
// bars above and below, so no screen is ever laid out on a portrait canvas. Wider windows use the
// whole drawable area. The device's safe-area insets are carried over into the game area (the
// bars already cover what they overlap).
#pragma once

#include "engine/render/screen.h"

namespace flail {

struct GameArea {
    static constexpr float MIN_ASPECT = 4.0f / 3.0f;

    int x = 0, y = 0;          // top-left corner in the drawable area, pixels (y down)
    int width = 1, height = 1; // pixels
    SafeInsets insets;         // within the game area
    int drawableWidth = 1, drawableHeight = 1;

    bool letterboxed() const { return width != drawableWidth || height != drawableHeight; }
    /// The game area's bottom-left corner from the drawable's bottom-left, y up (for pointers).
    Vec2 originFromBottomLeft() const {
        return {static_cast<float>(x), static_cast<float>(drawableHeight - y - height)};
    }

    /// The area for a drawable of `width` x `height` pixels with the device's `safe` insets.
    static GameArea fit(int width, int height, SafeInsets safe = {});
};

} // namespace flail
