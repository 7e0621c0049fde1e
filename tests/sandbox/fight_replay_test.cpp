// Replays: the same seeded fight, played twice in one process, moves every body the same way in
// every frame, in the duel, the level battle and the endless battle (through a fall, the relive
// video's card and the revive). The second run plays on a different heap layout, so nothing may
// lean on where things were allocated; the ad network's start, read from a local status file,
// may not lean on how fast a worker thread was either.
#include "battle/endless/endless_runner.h"
#include "battle/level/level_runner.h"
#include "sandbox/duel_runner.h"

#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "sandbox/duel_scene.h"
#include "support/clean_process.h"
#include "support/pose_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

/// Blocks of odd sizes, every other one freed again: the allocator hands the next run's objects
/// out of different places.
struct HeapShuffle {
    explicit HeapShuffle(int blocks) {
        for (int i = 0; i < blocks; ++i)
            kept.push_back(std::make_unique<char[]>(static_cast<size_t>(24 + (i * 37) % 700)));
        for (size_t i = 0; i < kept.size(); i += 2)
            kept[i].reset();
    }
    std::vector<std::unique_ptr<char[]>> kept;
};

using Loader = std::function<void(Harness&)>;

/// The pose fingerprint after every frame of `frames`, from a fresh harness with `seed`;
/// `atEnd` looks at the run before the harness goes.
std::vector<uint64_t> trace(const Loader& load, uint32_t seed, int frames,
                            const std::function<void()>& atEnd = {}) {
    resetProcessState();
    HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    load(h);
    std::vector<uint64_t> hashes;
    hashes.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        h.frame();
        hashes.push_back(poseHash());
    }
    if (atEnd) atEnd();
    return hashes;
}

/// Index of the first frame where the traces differ, or -1.
long firstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

void loadBotDuel(Harness& h) {
    DuelSettings s;
    s.bot = DuelBot::Always;
    s.print = false;
    s.quit = DuelQuit::Never;
    loadDuel(h, s);
}

void loadLevel(Harness& h) {
    OneLevelMode::saveLevelCurrent(3);
    Data::setUserGuideFinish();
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
}

void loadEndlessBot(Harness& h) {
    loadEndless(h, botRun(-1, true));
}

} // namespace

TEST(FightReplay, TheSameSeedMovesEveryBodyTheSameInEveryFrame) {
    struct Case {
        const char* scene;
        Loader load;
        int frames;
        bool withRelive = false;
    } cases[] = {
        {"Duel", loadBotDuel, 60 * 40},
        {"OneLevel_gaint", loadLevel, 60 * 40},
        {"OneEndless", loadEndlessBot, 60 * 150, true}, // long enough for this seed to fall and be relived
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        int relives = 0;
        std::vector<uint64_t> first = trace(c.load, 9, c.frames, [&] {
            if (auto* flow = Engine::get().findObjectOfType<OneEndlessGameManager>())
                relives = flow->reliveCount;
        });
        if (c.withRelive) {
            EXPECT_EQ(relives, 1) << "the run went through the relive video";
        }
        HeapShuffle shuffle(5000);
        std::vector<uint64_t> second = trace(c.load, 9, c.frames);
        EXPECT_EQ(firstDifference(first, second), -1) << "the runs part at this frame";
        std::vector<uint64_t> other = trace(c.load, 10, c.frames);
        EXPECT_NE(firstDifference(first, other), -1) << "another seed, another fight";
    }
}
