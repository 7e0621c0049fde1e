// Runs the "OneEndless" scene headless with the bot through the harness: the demo's referee
// plays, a fight monitor watches every physics step. Shared by the scene test, the (opt-in)
// endless table, soak and screenshots.
#pragma once

#include "battle/endless/one_endless_game_manager.h"
#include "battle/endless/one_endless_man_gen_manager.h"
#include "battle/endless/one_endless_referee.h"
#include "battle/endless/one_endless_scene.h"
#include "battle/endless/video_time_limit.h"
#include "combat/man_player.h"
#include "core/event_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "sandbox/fight_monitor.h"
#include "services/ad_service.h"
#include "support/clean_process.h"
#include "support/harness.h"

#include <functional>

namespace flail::test {

/// What a run is made of once the scene is up.
struct EndlessScene {
    OneEndlessManGenManager* gen = nullptr;
    OneEndlessGameManager* flow = nullptr;
    OneEndlessReferee* referee = nullptr;
    FightMonitor* monitor = nullptr;
};

/// The bot and the relive taken, nothing printed, no quitting.
inline OneEndlessSettings botRun(int character = -1, bool acceptRelive = true) {
    OneEndlessSettings s;
    s.playerCharacter = character;
    s.bot = 1;
    s.acceptRelive = acceptRelive ? 1 : 0;
    s.print = false;
    s.quitAfterResult = -1;
    return s;
}

/// Starts from a clean process (a fresh ad network, an empty bus), loads the scene with
/// `settings` into the new harness `h` and runs its first frame; the parts are null when the
/// scene did not come up.
inline EndlessScene loadEndless(Harness& h, const OneEndlessSettings& settings) {
    resetProcessState();
    OneEndlessScene::settings() = settings;
    h.loadScene(OneEndlessScene::NAME);
    OneEndlessScene::settings() = {};
    h.frame();
    EndlessScene e;
    e.gen = h.findComponent<OneEndlessManGenManager>();
    e.flow = h.findComponent<OneEndlessGameManager>();
    e.referee = h.findComponent<OneEndlessReferee>();
    GameObject* watcher = GameObject::create("Monitor");
    e.monitor = watcher->addComponent<FightMonitor>();
    e.monitor->arena = {OneEndlessScene::FLOOR_HALF_WIDTH, OneEndlessScene::FLOOR_HALF_HEIGHT};
    return e;
}

/// Runs frames until the run is over, `until` holds, or `maxFightSeconds` of fight time passed.
inline void runEndless(Harness& h, const EndlessScene& e, double maxFightSeconds,
                       const std::function<bool()>& until = {}) {
    // The countdown takes 4 s of real time; afterwards every frame is at most 1/60 s of game time.
    const long frames = static_cast<long>((maxFightSeconds + 10) * 60 * 4);
    for (long i = 0; i < frames; ++i) {
        if (e.referee->result().over || (until && until())) return;
        if (e.referee->fightTime() >= maxFightSeconds) return;
        h.frame();
    }
}

} // namespace flail::test
