// No heap allocation in a fight's frames once it is under way: the "Crowd" brawl (hits, blood and
// sparks, deaths, and a fresh fighter sent in after each) is played for a while, then every frame
// is counted with this binary's own operator new. Each frame is one fixed step of 0.02 s (the
// hit slow-down is undone before each), and the count covers the whole engine frame: input,
// starts, the fixed step with its physics and contacts, update, delayed calls and destructions,
// the end of the frame. Nothing is drawn (no presentation), as in the combat benchmark.
// Opt-in (a long run): set FLAIL_ALLOCATIONS=1. A binary of its own, so the counting operator new
// leaves the rest of the suite alone.
#include "allocation_trace.h"
#include "combat/man.h"
#include "crowd_rig.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "program/allocation_counter.h"
#include "sandbox/crowd_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace flail;

namespace {

struct Brawl : CrowdRig {
    explicit Brawl(int fighters) : CrowdRig("flail-alloc-test") { loadCrowd(fighters); }
    /// One frame holding one fixed step; true when a hit landed in it (its slow-down is set).
    bool step() {
        frame(Time::FIXED_DELTA_TIME);
        return Time::timeScale() == Man::SLOW_MOTION_SCALE;
    }
    CrowdDirector* director() const { return engine->findObjectOfType<CrowdDirector>(); }
};

} // namespace

TEST(FightAllocations, NoneInAFixedStepOnceTheFightIsUnderWay) {
    if (!std::getenv("FLAIL_ALLOCATIONS"))
        GTEST_SKIP() << "set FLAIL_ALLOCATIONS=1 to count a fight's allocations";
    struct Case {
        int fighters;
        int warmUpSteps; // until every character's pool holds the rag-dolls the crowd comes back to
        int countedSteps;
    };
    // Six, not four: four computer fighters on this seed settle into a ring, each chasing one who
    // runs from it, and after ten seconds nobody lands a hit, so the count would prove nothing.
    for (const Case c : {Case{6, 3000, 3000}, Case{16, 8000, 3000}}) {
        const long atStart = allocation_counter::total();
        Brawl b(c.fighters);
        for (int i = 0; i < c.warmUpSteps; ++i)
            b.step();
        // The counter sees this program's allocations: building the arena and the crowd makes thousands.
        ASSERT_GT(allocation_counter::total() - atStart, 1000);
        CrowdDirector* director = b.director();
        ASSERT_NE(director, nullptr);
        const int deathsBefore = director->deaths, spawnedBefore = director->spawned;
        const int64_t stepsBefore = b.engine->physics().stepCount();
        int hits = 0, allocatingSteps = 0, firstAllocatingStep = -1;
        long allocations = 0;
        for (int i = 0; i < c.countedSteps; ++i) {
            AllocationTrace trace;
            long before = allocation_counter::total();
            hits += b.step() ? 1 : 0;
            long made = allocation_counter::total() - before;
            if (made > 0 && firstAllocatingStep < 0) firstAllocatingStep = i;
            allocatingSteps += made > 0 ? 1 : 0;
            allocations += made;
        }
        const int deaths = director->deaths - deathsBefore, respawns = director->spawned - spawnedBefore;
        std::printf("%d fighters: %d steps counted, %d with a hit, %d deaths, %d respawns, %ld allocations\n",
                    c.fighters, c.countedSteps, hits, deaths, respawns, allocations);
        ASSERT_EQ(b.engine->physics().stepCount() - stepsBefore, c.countedSteps) << "one step a frame";
        // The counted stretch holds what the fight does, or the count proves nothing.
        EXPECT_GT(hits, 20) << c.fighters << " fighters";
        EXPECT_GT(deaths, 0) << c.fighters << " fighters";
        EXPECT_GT(respawns, 0) << c.fighters << " fighters";
        EXPECT_EQ(allocations, 0) << c.fighters << " fighters: " << allocatingSteps
                                  << " steps allocated, the first " << firstAllocatingStep
                                  << " steps after the warm-up";
    }
}
