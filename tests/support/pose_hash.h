// A fingerprint of the physics world for tests: the same one a fight recording's checkpoints
// carry (program/fight_recording.h: every live body's pose and velocity, bit for bit, in the
// engine's own order, and the time scale). Two runs of one seeded fight must give the same
// fingerprint after every frame; the first frame where they differ is where a run leaned on
// something other than the seed.
#pragma once

#include "program/fight_recording.h"

#include <cstdint>
#include <vector>

namespace flail::test {

inline uint64_t poseHash() {
    std::vector<Rigidbody2D*> scratch;
    return poseFingerprint(scratch);
}

} // namespace flail::test
