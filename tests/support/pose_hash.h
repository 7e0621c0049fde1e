// A fingerprint of the physics world: every live body's pose and velocity, bit for bit, in the
// engine's own order, and the time scale. Two runs of one seeded fight must give the same
// fingerprint after every frame; the first frame where they differ is where a run leaned on
// something other than the seed.
#pragma once

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <cstdint>
#include <cstring>

namespace flail::test {

inline uint64_t poseHash() {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    auto mix = [&h](float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (const Rigidbody2D* body : Engine::get().findObjectsOfType<Rigidbody2D>()) {
        Vec2 p = body->position(), v = body->velocity();
        mix(p.x);
        mix(p.y);
        mix(body->rotation());
        mix(v.x);
        mix(v.y);
        mix(body->angularVelocity());
    }
    mix(Time::timeScale());
    return h;
}

} // namespace flail::test
