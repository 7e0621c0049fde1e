// Random: the game's one seedable source of chance. Our own distributions over a fixed
// generator, so a seed gives the same fight on every platform.
#pragma once

#include "engine/base/math.h"

#include <cstdint>

namespace flail {

class Random {
  public:
    /// Reseeds; 0 picks a seed from the clock. Main thread.
    static void seed(uint32_t seed);
    static uint32_t currentSeed();
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    /// A point inside (or on) the unit sphere, uniformly.
    static Vec3 insideUnitSphere();
    /// A point inside the unit circle, uniformly.
    static Vec2 insideUnitCircle();
    static uint32_t next();
};

} // namespace flail
