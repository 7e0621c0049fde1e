// The level battle's lines.
#include "battle/level/level_referee.h"
#include "engine/base/text_util.h"

#include "battle/fight_session.h"

#include "battle/level/gaint_game_manager.h"
#include "battle/level/one_level_scene.h"
#include "battle/level/time_count.h"
#include "combat/man.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/event_service.h"
#include "core/game_options.h"
#include "core/message_imp.h"
#include "engine/platform/app.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cstdio>

namespace flail {
namespace {

// One decimal for the health and second figures of the lines: 21.44 becomes "21.4". snprintf never
// writes past the 32 bytes, so a huge value is cut short.
std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The catalogue character's name when the fighter has one, else its game object's name.
std::string nameOf(const Man* m) {
    return printableName(m->character ? m->character->name : m->gameObject()->name);
}

} // namespace

void LevelReferee::awake() {
    deadTags_.reserve(16);
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &LevelReferee::onManEntityDie});
}

// Takes back the subscription of awake with the same object and method pair; the two must stay
// alike, or the event service would keep a callback into a destroyed referee.
void LevelReferee::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Unsubscribe(
        {this, &LevelReferee::onManEntityDie});
}

void LevelReferee::start() {
    GaintGameManager* m = manager.get();
    if (!m) return;
    // The index counts from 0, so level index 2 is told as "level: 3".
    if (print || record) say("level: " + std::to_string(m->level + 1)); // as the level screen numbers it
    std::string players, opponents;
    for (Man* man : Engine::get().findObjectsOfType<Man>()) {
        if (!man->enabled()) continue;
        std::string who = nameOf(man) + " (" + man->gameObject()->tag + ", " + fixed1(man->HP_BASE) + " HP)";
        // The side is decided by the component's type; the tag is only printed. Any Man that is
        // not a ManPlayer is listed as an opponent.
        std::string& list = dynamic_cast<ManPlayer*>(man) ? players : opponents;
        list += (list.empty() ? "" : ", ") + who;
    }
    if (print || record) say("line-up: " + players + " vs " + (opponents.empty() ? "nobody" : opponents));
}

void LevelReferee::onManEntityDie(Man* man) {
    if (!man) return;
    // Kept whether or not lines are wanted, so deaths() also counts in a silent battle.
    deadTags_.push_back(man->gameObject()->tag); // in room reserved at awake
    TimeCount* c = clock.get();
    if (print || record)
        say("death: " + nameOf(man) + " (" + man->gameObject()->tag + ") at " + fixed1(c ? c->value : 0) +
            " s");
}

int LevelReferee::deaths(const std::string& tag) const {
    return static_cast<int>(std::count(deadTags_.begin(), deadTags_.end(), tag));
}

void LevelReferee::update() {
    GaintGameManager* m = manager.get();
    // Polled each frame until the outcome is shown and no result is pending. told_ then latches,
    // so the result line and the quit routine come once per referee.
    if (told_ || !m || !m->outcome().shown || m->resultPending()) return;
    told_ = true;
    const auto& o = m->outcome();
    if (print || record)
        say(std::string("result: ") + (o.victory ? "victory" : "defeat") + " after " + fixed1(o.seconds) +
            " s, stars " + std::to_string(o.stars));
    // 0 still starts the routine; only a negative value leaves the program running.
    if (quitAfterResult >= 0) startRoutine(quitLater());
}

Routine LevelReferee::quitLater() {
    co_await waitForSecondsRealtime(quitAfterResult);
    if (gameOptions().demo && gameOptions().demoAgain)
        Engine::get().loadScene(OneLevelScene::NAME); // a soak: the next battle
    else
        App::quit();
}

void LevelReferee::say(const std::string& line) {
    // Kept on each call, so the callers' `print || record` test is what keeps a silent referee
    // from storing lines.
    lines_.push_back(line);
    if (print) {
        std::printf("%s\n", line.c_str());
        // Output to a pipe is buffered in blocks; without the flush a watching script would get
        // the lines late, or lose them in a crash.
        std::fflush(stdout);
    }
    FightSession::line(line, print);
}

} // namespace flail
