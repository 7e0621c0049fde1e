// Seeded noise sources: the same seed always gives the same samples, on every platform.
#pragma once

#include <cstdint>

namespace flail {

/// Uniform white noise in -1..1 from a 64-bit xorshift* generator.
class WhiteNoise {
  public:
    explicit WhiteNoise(std::uint64_t seed = 1);
    float next();

  private:
    std::uint64_t state_;
};

/// Pink (-3 dB per octave) noise, roughly -1..1, by filtering white noise (Paul Kellet's method).
class PinkNoise {
  public:
    explicit PinkNoise(std::uint64_t seed = 1) : white_(seed) {}
    float next();

  private:
    WhiteNoise white_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

} // namespace flail
