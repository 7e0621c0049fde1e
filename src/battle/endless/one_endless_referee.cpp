// The endless run's lines, and the demo's hands.
#include "battle/endless/one_endless_referee.h"
#include "engine/base/text_util.h"

#include "battle/fight_session.h"

#include "battle/endless/one_endless_game_manager.h"
#include "battle/endless/one_endless_man_gen_manager.h"
#include "battle/endless/one_endless_scene.h"
#include "battle/endless/video_time_limit.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "combat/player_bot.h"
#include "core/event_service.h"
#include "core/game_options.h"
#include "core/message_imp.h"
#include "engine/platform/app.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cstdio>

namespace flail {
namespace {

// Formats with a set number of decimals: fixed(41.2, 2) gives "41.20", fixed(18, 0) gives "18".
// snprintf cuts longer output to the 63 characters that fit in buf.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Prefers the character's name and falls back on the object's name for a fighter without one. The
// man must not be null.
std::string nameOf(const Man* man) {
    return printableName(man->character ? man->character->name : man->gameObject()->name);
}

} // namespace

void OneEndlessReferee::awake() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &OneEndlessReferee::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Subscribe({this, &OneEndlessReferee::onGameRelive});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Subscribe({this, &OneEndlessReferee::onCountdownFinish});
}

// Undoes awake with the same object and method pairs, so the event service holds no handler of a
// destroyed referee.
void OneEndlessReferee::onDestroy() {
    auto& bus = EventService::Instance();
    bus.GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &OneEndlessReferee::onManEntityDie});
    bus.GetEvent<MessageImp::GAME_RELIVE>().Unsubscribe({this, &OneEndlessReferee::onGameRelive});
    bus.GetEvent<MessageImp::COUNT_DOWN_FINISH>().Unsubscribe({this, &OneEndlessReferee::onCountdownFinish});
}

// Needs spawner, print and bot, which the scene assigns only after adding the component; awake
// reads none of them.
void OneEndlessReferee::start() {
    OneEndlessManGenManager* g = spawner.get();
    if (g && g->manPlayer && (print || record))
        say("endless: " + nameOf(g->manPlayer.get()) + " (Player1) against the waves");
    playPlayer();
}

// A negative fightStart_ means the countdown has not finished. The subtraction is done in double
// and narrowed afterwards, so a long-running clock does not coarsen the result.
float OneEndlessReferee::fightTime() const {
    return fightStart_ < 0 ? 0.0f : static_cast<float>(Time::timeAsDouble() - fightStart_);
}

void OneEndlessReferee::onCountdownFinish() {
    fightStart_ = Time::timeAsDouble();
}

// Stores the line, prints it if asked, and passes it to the session's watcher in either case.
// Callers test print or record first, so that no text is built when neither is wanted.
void OneEndlessReferee::say(const std::string& line) {
    lines_.push_back(line);
    if (print) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    FightSession::line(line, print);
}

// Called at the start and after each relive. The bot component is made on the first call and then
// reused; play is called only when the spawner's fighter is not the one the bot already holds.
void OneEndlessReferee::playPlayer() {
    OneEndlessManGenManager* g = spawner.get();
    if (!bot || !g) return;
    ManPlayer* p = g->manPlayer.get();
    if (!p) return;
    if (!bot_) bot_ = gameObject()->addComponent<PlayerBot>();
    if (bot_->player.get() != p) bot_->play(p);
}

void OneEndlessReferee::onManEntityDie(Man* man) {
    if (!man || result_.over) return;
    OneEndlessGameManager* f = flow.get();
    if (man->gameObject()->compareTag(Constants::Tag::TAG_AI)) {
        int kills = f ? f->killCount : 0;
        if (print || record)
            say("kill " + std::to_string(kills) + ": " + nameOf(man) + " (AI, " + fixed(man->HP_BASE, 0) +
                " HP) at " + fixed(fightTime(), 2) + " s");
        return;
    }
    int kills = f ? f->killCount : 0;
    // firstFall starts at -1, so only the first fall is written: falls at 95 s and 140 s leave 95
    // here, with the kills of that moment.
    if (result_.firstFall < 0) {
        result_.firstFall = fightTime();
        result_.killsAtFirstFall = kills;
    }
    if (print || record)
        say("fall: the player fell with " + std::to_string(kills) + " kills at " + fixed(fightTime(), 2) +
            " s");
}

// Rearms the offer state, so another offer would be timed afresh. The bot gets whatever fighter
// spawner->manPlayer holds by now, so the spawner must have made the new one before this runs.
void OneEndlessReferee::onGameRelive() {
    OneEndlessManGenManager* g = spawner.get();
    OneEndlessGameManager* f = flow.get();
    ++result_.relives;
    offerSeen_ = -1;
    tapped_ = false;
    if (g && g->manPlayer) {
        Vec3 at = g->manPlayer->gameObject()->transform.position();
        if (print || record)
            say("relive: a fresh " + nameOf(g->manPlayer.get()) + " at (" + fixed(at.x, 0) + ", " +
                fixed(at.y, 0) + ") with " + std::to_string(f ? f->killCount : 0) + " kills at " +
                fixed(fightTime(), 2) + " s");
    }
    playPlayer();
}

void OneEndlessReferee::update() {
    OneEndlessManGenManager* g = spawner.get();
    OneEndlessGameManager* f = flow.get();
    if (!g || !f || result_.over) return;
    // A running maximum, so an opponent that has since left aiList still counts.
    for (const Ref<ManAI>& ai : g->aiList)
        if (ai) result_.maxOpponentHP = std::max(result_.maxOpponentHP, ai->HP_BASE);

    VideoTimeLimit* o = offer.get();
    if (acceptRelive && o && o->isActiveAndEnabled() && o->counting() && !tapped_) {
        // The wait starts in the first update that sees the offer counting. Seen at 100.0 s with
        // reliveAfter 1.5, it is tapped in the first update at or after 101.5 s, before a 6-second
        // offer runs out.
        if (offerSeen_ < 0) offerSeen_ = Time::timeAsDouble();
        if (Time::timeAsDouble() - offerSeen_ >= reliveAfter) {
            // Set before onVideo: if the relive came from within that call, onGameRelive's reset
            // would otherwise be overwritten.
            tapped_ = true;
            if (print || record) say("relive offer: watching the video");
            o->onVideo();
        }
    }

    GameObject* buttons = f->btns.get();
    // The buttons showing on screen, parents included, mark the end of the run. Setting over makes
    // this block run once and stops the later updates and death reports.
    if (buttons && buttons->activeInHierarchy()) {
        result_.over = true;
        result_.kills = f->killCount;
        result_.seconds = fightTime();
        result_.opponentsAtEnd = static_cast<int>(std::count_if(
            g->aiList.begin(), g->aiList.end(), [](const Ref<ManAI>& a) { return a && !a->dead(); }));
        if (print || record)
            say("result: " + std::to_string(result_.kills) + " kills after " + fixed(result_.seconds, 2) +
                " s");
        // Zero also quits; only a negative value leaves the result standing.
        if (quitAfterResult >= 0) invoke(&OneEndlessReferee::quit, quitAfterResult);
    }
}

void OneEndlessReferee::quit() {
    if (gameOptions().demo && gameOptions().demoAgain)
        Engine::get().loadScene(OneEndlessScene::NAME); // a soak: the next run
    else
        App::quit();
}

} // namespace flail
