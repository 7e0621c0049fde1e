// Noise generators. The seed is scrambled with splitmix64 so that nearby seeds give unrelated streams.
#include "engine/audio/synth/noise.h"

namespace flail {

WhiteNoise::WhiteNoise(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = z ^ (z >> 31);
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull; // xorshift must never hold 0
}

float WhiteNoise::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // Top 24 bits to a float in [0, 1), then to [-1, 1).
    return static_cast<float>(r >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

float PinkNoise::next() {
    float w = white_.next();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

} // namespace flail
