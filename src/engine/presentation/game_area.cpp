// Fitting the landscape game area into any drawable.
#include "engine/presentation/game_area.h"

#include <algorithm>
#include <cmath>

namespace flail {

// Forces each side of the drawable to at least one pixel, shortens and centres the area when it is
// too narrow, then trims the safe insets by what the bars already cover.
GameArea GameArea::fit(int width, int height, SafeInsets safe) {
    GameArea a;
    a.drawableWidth = a.width = std::max(1, width);
    a.drawableHeight = a.height = std::max(1, height);
    if (static_cast<float>(a.width) < static_cast<float>(a.height) * MIN_ASPECT) {
        a.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(a.width) / MIN_ASPECT)));
        a.y = (a.drawableHeight - a.height) / 2;
    }
    // Halving rounds down, so an odd spare pixel lands in the lower bar: 600 x 801 gives height
    // 450, y 175 and 176 below.
    const int below = a.drawableHeight - a.y - a.height;
    a.insets.left = std::max(0, safe.left - a.x);
    a.insets.right = std::max(0, safe.right - a.x);
    a.insets.top = std::max(0, safe.top - a.y);
    a.insets.bottom = std::max(0, safe.bottom - below);
    return a;
}

} // namespace flail
