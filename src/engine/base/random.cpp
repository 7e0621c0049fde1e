// xoshiro128** seeded through splitmix32: small, fast and the same everywhere.
#include "engine/base/random.h"

#include <chrono>

namespace flail {
namespace {
// Turns a seed into repeatable draws. Random::seed() restarts two streams held in one
// function-local static, and reseed() spreads each stream's seed over four state words with
// splitmix(). Integers, floats and points all come down to next(), so the number and order of
// calls on a stream decide its later values.
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t splitmix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
struct Streams {
    uint32_t runSeed = 0;
    RandomStream fight;
    RandomStream looks;
};
Streams& streams() {
    static Streams s;
    return s;
}
} // namespace

void RandomStream::reseed(uint32_t seed) {
    seed_ = seed;
    uint32_t x = seed;
    // splitmix() advances x and maps distinct inputs to distinct outputs, so the four words can't
    // all be zero, a state next() would never leave.
    for (auto& v : s_)
        v = splitmix(x);
}

uint32_t RandomStream::next() {
    uint32_t* s = s_;
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // For a span of 10, limit is 4294967290, a multiple of 10, so no remainder is favoured.
    uint32_t r;
    do
        r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float RandomStream::value() {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 RandomStream::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so x, y and z take their draws in the same order with
        // every compiler.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

void Random::seed(uint32_t seed) {
    if (seed == 0)
        seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    Streams& s = streams();
    s.runSeed = seed;
    s.fight.reseed(seed);
    s.looks.reseed(derive(seed, "looks"));
}

uint32_t Random::currentSeed() {
    return streams().runSeed;
}

uint32_t Random::derive(uint32_t runSeed, std::string_view purpose) {
    // FNV-1a over the purpose, mixed with the run seed through splitmix.
    uint32_t h = 2166136261u;
    for (char c : purpose) {
        // Without the cast, bytes above 0x7F would hash differently where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    uint32_t x = runSeed ^ h;
    uint32_t out = splitmix(x);
    // Zero becomes 1, since seed() takes 0 as a request for the clock.
    return out ? out : 1u;
}

RandomStream& Random::fight() {
    return streams().fight;
}

RandomStream& Random::looks() {
    return streams().looks;
}

} // namespace flail
