// Random: the game's seedable sources of chance, one stream per purpose. Our own distributions
// over a fixed generator, so a seed gives the same fight on every platform. The fight's stream
// (spawns, the computer fighters' choices, anything that moves bodies) is apart from the looks'
// stream (the camera's drift, scatter, ambience), so nothing that only shows, or that waits on
// real time, can change what happens in a fight.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <string_view>

namespace flail {

/// One xoshiro128** stream.
class RandomStream {
  public:
    explicit RandomStream(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed);
    uint32_t seed() const { return seed_; }
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float value();
    /// A point inside (or on) the unit sphere, uniformly.
    Vec3 insideUnitSphere();
    /// A point inside the unit circle, uniformly.
    Vec2 insideUnitCircle();
    uint32_t next();

  private:
    uint32_t s_[4] = {1, 2, 3, 4};
    uint32_t seed_ = 1;
};

class Random {
  public:
    /// Seeds the run; 0 picks a seed from the clock. Both streams start over from it (the fight's
    /// from the seed itself, the looks' from a seed derived from it). Main thread.
    static void seed(uint32_t seed);
    /// The run's seed (the clock's pick when 0 was given).
    static uint32_t currentSeed();
    /// A stream seed for `purpose` within the run: the same run seed and purpose give the same.
    static uint32_t derive(uint32_t runSeed, std::string_view purpose);
    /// Spawns, the computer fighters' decisions, anything that changes the physics.
    static RandomStream& fight();
    /// What only shows: camera drift, ambience, effects' scatter, which advert plays.
    static RandomStream& looks();
};

} // namespace flail
