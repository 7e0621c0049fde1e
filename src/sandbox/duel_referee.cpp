// The duel's deaths and result, as lines.
#include "sandbox/duel_referee.h"
#include "engine/base/text_util.h"

#include "combat/man.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/platform/app.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cstdio>

namespace flail {
namespace {

// Follows one duel through hooks on both fighters and the death event, and settles it once.
// start() gives each fighter a listener that counts hits, update() copies their HP every frame,
// and onManEntityDie() or stopped() calls decide() only while the outcome is Undecided. decide()
// freezes the numbers, writes the result through say() and may schedule quit().
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

} // namespace

void DuelReferee::awake() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &DuelReferee::onManEntityDie});
}

void DuelReferee::start() {
    startedAt_ = Time::realtimeAsDouble();
    started_ = true;
    // Count the hits each side lands (the spawner's hook on every hit a fighter lands).
    Ref<DuelReferee> self = this;
    // Builds the listener for one side. It holds a Ref, so a fighter that outlives the referee
    // finds null and counts nothing, and hits landed after the result are left out too.
    auto counter = [self](bool byPlayer) {
        return [self, byPlayer](Man*, FightCollider*, FightCollider*, Vec3) {
            DuelReferee* r = self.get();
            if (!r || r->result_.outcome != Outcome::Undecided) return;
            ++(byPlayer ? r->result_.playerHits : r->result_.opponentHits);
        };
    };
    Man* p = player.get();
    Man* o = opponent.get();
    if (p) p->setAttackListener(counter(true));
    if (o) o->setAttackListener(counter(false));
    if (p && o)
        if (print || record)
            say("duel: " + printableName(p->gameObject()->name) + " (" + p->gameObject()->tag + ") vs " +
                printableName(o->gameObject()->name) + " (" + o->gameObject()->tag + ")");
    track();
}

void DuelReferee::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Unsubscribe(
        {this, &DuelReferee::onManEntityDie});
    stopped();
}

float DuelReferee::elapsed() const {
    // Before start() has run, startedAt_ is still 0 and the difference would be the whole clock
    // reading.
    return started_ ? static_cast<float>(Time::realtimeAsDouble() - startedAt_) : 0;
}

void DuelReferee::track() {
    // A fighter that is already gone leaves its last HP in place, which lets a duel stopped at
    // shutdown still report both values.
    if (Man* p = player.get()) playerHP_ = p->HP;
    if (Man* o = opponent.get()) opponentHP_ = o->HP;
}

void DuelReferee::update() {
    track();
}

void DuelReferee::say(const std::string& line) {
    lines_.push_back(line);
    if (print) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void DuelReferee::onManEntityDie(Man* man) {
    if (!man) return;
    track();
    GameObject* go = man->gameObject();
    if (print || record)
        say("death: " + printableName(go->name) + " (" + go->tag + ") at " + fixed(elapsed(), 2) + " s");
    // Every death heard gets its line above, but the first fighter to fall settles the duel. If
    // the other one dies afterwards, the result stays as it is.
    if (result_.outcome != Outcome::Undecided) return;
    if (man == player.get())
        decide(Outcome::OpponentWins);
    else if (man == opponent.get())
        decide(Outcome::PlayerWins);
}

void DuelReferee::stopped() {
    if (result_.outcome == Outcome::Undecided) decide(Outcome::Stopped);
}

void DuelReferee::decide(Outcome outcome) {
    track();
    result_.outcome = outcome;
    result_.seconds = elapsed();
    result_.playerHP = playerHP_;
    result_.opponentHP = opponentHP_;
    const char* what = outcome == Outcome::PlayerWins     ? "player wins"
                       : outcome == Outcome::OpponentWins ? "opponent wins"
                                                          : "stopped";
    // Clamping happens only in the text: a loser at -12.5 prints as 0.0, while result_ keeps
    // -12.5.
    if (print || record)
        say(std::string("result: ") + what + " after " + fixed(result_.seconds, 2) + " s, player HP " +
            fixed(std::max(0.0f, result_.playerHP), 1) + ", opponent HP " +
            fixed(std::max(0.0f, result_.opponentHP), 1));
    // A stopped duel schedules nothing, as it is normally closed from onDestroy(). A negative
    // delay becomes 0.
    if (quitAfterResult && outcome != Outcome::Stopped)
        invoke(&DuelReferee::quit, std::max(0.0f, *quitAfterResult));
}

void DuelReferee::quit() {
    App::quit();
}

} // namespace flail
