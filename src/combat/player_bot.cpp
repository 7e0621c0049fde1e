// The bot's steering: aim the weapon's tip at the target's head and sweep across it.
#include "combat/player_bot.h"

#include "combat/man_player.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <cmath>

namespace flail {
namespace {

// Steers a ManPlayer through drag() once per physics step. fixedUpdate() takes the nearest living
// opponent, refreshes the remembered aim point when the look timer runs out or the target changes,
// and builds the drag from a pull towards that point plus a sideways sweep, or from a retreat late
// in each round. drag() normalizes what it gets, so only the ratio of pull to sweep counts.
bool living(const Man* m, const Man* self) {
    return m && m != self && m->enabled() && m->isAlive() && !m->dead() && !m->destroyPending();
}

/// Where to aim on a fighter: its head when it has one, else its root.
Vec2 aimPoint(const Man* m) {
    if (GameObject* head = m->transform().find("Head")) return head->transform.position().xy();
    return m->transform().position().xy();
}

} // namespace

void PlayerBot::start() {
    if (!player) player = getComponent<ManPlayer>();
}

void PlayerBot::play(ManPlayer* fighter) {
    player = fighter;
    target_ = nullptr;
    seen_ = {};
    lookIn_ = spell_ = clock_ = refreshIn_ = 0;
    last_ = {};
    scratch_.clear();
}

Man* PlayerBot::nearest(Vec2 from) {
    ManPlayer* self = player.get();
    Man* best = nullptr;
    float bestDistance = 1e30f;
    auto consider = [&](Man* m) {
        if (!living(m, self)) return;
        float d = (m->transform().position().xy() - from).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = m;
        }
    };
    if (!opponents.empty()) {
        for (const Ref<Man>& r : opponents)
            consider(r.get());
        return best;
    }
    refreshIn_ -= Time::deltaTime();
    // The list is kept for half a second, but looked up on each step while it is empty. Fighters
    // that die in between still drop out at once, because consider() tests every entry again.
    if (refreshIn_ <= 0 || scratch_.empty()) {
        scratch_.clear();
        Engine::get().findObjectsOfType(found_);
        for (Man* m : found_)
            scratch_.push_back(m);
        refreshIn_ = 0.5f;
    }
    for (const Ref<Man>& r : scratch_)
        consider(r.get());
    return best;
}

void PlayerBot::fixedUpdate() {
    ManPlayer* p = player.get();
    if (!p || p->isDie) return;
    clock_ += Time::deltaTime();
    Vec2 me = p->transform().position().xy();
    Man* t = nearest(me);
    if (!t) {
        target_ = nullptr;
        if (last_ != Vec2{}) p->dragEnd();
        last_ = {};
        return;
    }
    lookIn_ -= Time::deltaTime();
    if (lookIn_ <= 0 || t != target_.get()) {
        seen_ = aimPoint(t);
        lookIn_ = reactionTime;
    }
    Vec2 goal = seen_;
    Vec2 toTarget = goal - me;
    float distance = toTarget.magnitude();
    // Weapon first: pull the driven weapon's tip at the target, not the body.
    Vec2 from = me;
    if (const WeaponProp* weapon = p->currentWeapon())
        if (GameObject* tip = weapon->anchor.get()) from = tip->transform.position().xy();
    target_ = t;
    Vec2 u = (goal - from).normalized();
    // With the tip exactly on the aim point there is no direction left, so the body's own line to
    // it is used.
    if (u == Vec2{}) u = toTarget.normalized();
    Vec2 side{-u.y, u.x};
    // With the default reach of 3.5, near is 1 up to 3.5 units, 0.5 at 5.25 and stays at 0.25 from
    // 6.125 on.
    float near = clampf(1 - (distance - reach) / reach, 0.25f, 1);
    float sweep = std::sin(2 * PI * clock_ / swingPeriod);
    Vec2 dir = u + side * (swingAmount * sweep * near);
    spell_ += Time::deltaTime();
    // A round lasts 4.2 s by default: attack until 3 s, then retreat until it wraps to 0.
    if (spell_ >= attackSpell + retreatSpell) spell_ = 0;
    if (spell_ >= attackSpell) dir = -toTarget.normalized() + side * 0.5f; // back off, turning away
    p->drag(Vec3(dir));
    last_ = dir.normalized();
}

} // namespace flail
