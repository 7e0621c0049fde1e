// The fight's beginning and end, and the watcher that hears of them.
#include "battle/fight_session.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

#include <optional>

namespace flail {
namespace {
// current is empty between fights. The watcher is a borrowed pointer: whoever sets it must keep it
// alive or clear it with setWatcher(nullptr).
struct SessionState {
    std::optional<FightIdentity> current;
    FightSession::Watcher* watcher = nullptr;
};
SessionState& state() {
    static SessionState s;
    return s;
}
} // namespace

// Levels count from 0 but are named from 1, so level 0 is "level 1". The name also feeds
// streamSeed; rewording it changes the random stream of that fight.
std::string FightIdentity::name() const {
    return mode == Mode::Endless ? std::string("endless") : "level " + std::to_string(level + 1);
}

uint32_t FightSession::streamSeed(uint32_t runSeed, const FightIdentity& identity) {
    return Random::derive(runSeed, identity.name());
}

// The identity is stored and the stream reseeded before the watcher is told, so fightBegins can
// already use both. The mark object made here ends the fight when it is destroyed.
void FightSession::begin(const FightIdentity& identity) {
    SessionState& s = state();
    s.current = identity;
    uint32_t seed = streamSeed(Random::currentSeed(), identity);
    Random::fight().reseed(seed);
    Engine::get().alignFixedSteps();
    GameObject::create("FightSession")->addComponent<FightSessionMark>();
    Log::info("fight: " + identity.name() + ", run seed " + std::to_string(Random::currentSeed()) +
              ", stream seed " + std::to_string(seed));
    if (s.watcher) s.watcher->fightBegins(identity);
}

// Points into the shared state, so the pointer must not be kept past the end of the fight.
const FightIdentity* FightSession::current() {
    const SessionState& s = state();
    return s.current ? &*s.current : nullptr;
}

void FightSession::line(const std::string& text, bool printed) {
    if (Watcher* w = state().watcher) w->fightLine(text, printed);
}

void FightSession::setWatcher(Watcher* watcher) {
    state().watcher = watcher;
}

FightSession::Watcher* FightSession::watcher() {
    return state().watcher;
}

void FightSessionMark::awake() {
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Subscribe(
        {this, &FightSessionMark::onGameFinish});
}

void FightSessionMark::onDestroy() {
    EventService::Instance().GetEvent<MessageImp::GAME_FINISH>().Unsubscribe(
        {this, &FightSessionMark::onGameFinish});
    SessionState& s = state();
    // Cleared first, so current() is already null inside fightEnds.
    s.current.reset();
    if (s.watcher) s.watcher->fightEnds();
}

void FightSessionMark::onGameFinish() {
    if (FightSession::Watcher* w = state().watcher) w->fightFinished();
}

} // namespace flail
