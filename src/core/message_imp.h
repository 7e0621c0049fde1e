// MessageImp: the game's bus messages. Each is a channel type of its own; the argument, if any,
// is fixed by its base. Who publishes and who listens:
//   DIE_MAN (the fighter that died)  fighters when their HP reaches zero -> battle flow, camera, AIs
//   MAN_HIT (who was struck, its HP  the hit chain after a landed hit's damage -> the fight feel
//            before the damage)      (shake, flash, damage number)
//   GAME_FINISH                      battle flow when the result panel opens -> battle clock, camera
//   GAME_RELIVE                      endless battle after a revive -> camera, endless spawner
//   COUNT_DOWN_FINISH                countdown when the count ran out -> camera
//   COIN_UPDATED                     Data::updateCoins after storing the balance -> coin labels
//   PAUSE / UNPAUSE                  battle pause and resume -> countdown
//   UNLOCK_ALL_CHARACTER             nobody publishes it -> character selection
#pragma once

#include "core/event_base.h"

namespace flail {

class Man; // the fighter base, defined by the combat code

/// A landed hit: the struck fighter and its hit points just before the hit's damage (a hit of
/// no damage, a bump of a part that deals none, is announced too).
struct ManHit {
    Man* target = nullptr;
    float hpBefore = 0;
};

struct MessageImp {
    class DIE_MAN : public EventBaseArg<Man*> {};
    class MAN_HIT : public EventBaseArg<ManHit> {};
    class GAME_FINISH : public EventBase {};
    class GAME_RELIVE : public EventBase {};
    class COUNT_DOWN_FINISH : public EventBase {};
    class COIN_UPDATED : public EventBase {};
    class PAUSE : public EventBase {};
    class UNPAUSE : public EventBase {};
    class UNLOCK_ALL_CHARACTER : public EventBase {};
};

} // namespace flail
