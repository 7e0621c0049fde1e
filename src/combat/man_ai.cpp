// Computer fighter decisions and forces.
#include "combat/man_ai.h"

#include "combat/constants.h"
#include "combat/man_player.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace flail {

// The upper bound is exclusive, as the index picks from range(0, size) in this file rely on, so
// the result is 0 to 100. Chances are compared with >=, so 100 always passes and 30 passes for 31
// of the 101 values.
int rollPercent() {
    return Random::fight().range(0, 101);
}

void ManAI::awake() {
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Subscribe({this, &ManAI::onManEntityDie});
}

// The base call comes first: it ends a pending slow-down by itself, while cancelInvoke() drops the
// timer that would have done so. The Unsubscribe names the same object and method as awake(), so
// the bus keeps no handler to a destroyed fighter.
void ManAI::onDestroy() {
    Man::onDestroy();
    cancelInvoke();
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Unsubscribe({this, &ManAI::onManEntityDie});
}

// Empties the opponents and what start() fills in. The limbs, weapons and chances are not touched,
// and start() takes manRb and parts_ again.
void ManAI::recycle() {
    Man::recycle();
    players.clear();
    HPSlider = nullptr;
    manRb = nullptr;
    targetPlayer = nullptr;
    action = Action::IDLE;
    targetIndex = 0;
    defendCount = 0;
    weaponProp.reset();
    angleFactor = 1;
    rollSource = nullptr;
    parts_.clear();
    dyingDone_ = false;
    warnedNoLimbs_ = false;
}

// The body and the parts must be in place before checkAction() begins the decisions that act()
// carries out. parts_ keeps a Ref to each body of the rag-doll for brakeDrift().
void ManAI::start() {
    manRb = getComponent<Rigidbody2D>();
    gameObject()->getComponentsInChildren(bodies_);
    parts_.assign(bodies_.begin(), bodies_.end());
    updateHPSlider();
    checkAction();
}

// Chooses the next action. A defence lasts 3 s and then decides again; after two defences in a row
// the third decision attacks whatever the roll. With attackChance 30, rolls of 70, 80 and 90 give
// defend, defend, attack. An attack sets no timer: it lasts until a hit given or taken, or a
// circling phase, brings the next decision.
void ManAI::checkAction() {
    if (!weapons.empty())
        weaponProp = static_cast<size_t>(Random::fight().range(0, static_cast<int>(weapons.size())));
    // Hits call this at any moment, so the 3 s timer of an earlier defence must go, or it would
    // cut the new action short.
    cancelInvoke(&ManAI::checkAction);
    int r = roll();
    if (attackChance >= static_cast<float>(r) || defendCount >= 2) {
        defendCount = 0;
        checkAttack();
    } else {
        ++defendCount;
        invoke(&ManAI::checkAction, 3.0f);
        int r2 = roll();
        action = currentWeapon() && weaponDefendChance >= static_cast<float>(r2) ? Action::DEFEND_WEAPON
                                                                                 : Action::DEFEND_BODY;
    }
    if (!players.empty()) targetIndex = Random::fight().range(0, static_cast<int>(players.size()));
}

// Without a usable weapon the attack falls back to the limbs and no roll is spent.
void ManAI::checkAttack() {
    if (currentWeapon()) {
        int r = roll();
        action = weaponAttackChance >= static_cast<float>(r) ? Action::ATTACK_WEAPON : Action::ATTACK_BODY;
    } else {
        action = Action::ATTACK_BODY;
    }
}

// Circles for 1 s and then decides anew. The pending decision is replaced so that it cannot end
// the circling early, and further requests queued by act() for this same method are dropped.
void ManAI::setActionCircle() {
    action = Action::CIRCLE;
    cancelInvoke(&ManAI::checkAction);
    invoke(&ManAI::checkAction, 1.0f);
    cancelInvoke(&ManAI::setActionCircle);
}

// Pushes harder the more the body moves against `dir`. With sensitivity 1 and a speed of 6, moving
// along `dir` gives 1, at right angles about 2.4, and straight against it 1 + 1 * 6 / 3 = 3. At
// rest it is 1.
float ManAI::getAngleFactor(Vec2 dir) const {
    const Rigidbody2D* rb = manRb.get();
    if (!rb) return 1;
    Vec2 v = rb->velocity();
    float alpha = Vec2::angle(v, dir);
    return 1 + sensitivity * std::sin(alpha * 0.5f * DEG2RAD) * v.magnitude() / 3;
}

// Turns the current action into forces for one step. IDLE, which die() sets, or a missing root
// body means no forces at all.
void ManAI::act() {
    Rigidbody2D* rb = manRb.get();
    if (action == Action::IDLE || !rb) return;
    Vec2 v = rb->velocity();
    // A fighter this slow is taken as stuck and starts to circle 0.5 s later, unless it gets back
    // up to speed first.
    if (v.magnitude() < STUCK_SPEED)
        invoke(&ManAI::setActionCircle, 0.5f);
    else
        cancelInvoke(&ManAI::setActionCircle);
    angleFactor = 1;

    auto anchorPoint = [](const WeaponProp* w, Rigidbody2D* body) {
        GameObject* a = w->anchor.get();
        return a ? a->transform.position().xy() : body->worldCenterOfMass();
    };
    GameObject* fa = forceAnchor.get();
    Vec2 at = fa ? fa->transform.position().xy() : rb->worldCenterOfMass();

    const WeaponProp* weapon = currentWeapon();
    if (action == Action::CIRCLE) {
        // Circling goes round the world origin, not round an opponent. At (3, 0) u is (1, 0) and t
        // is (0, 1): the body is pushed sideways along t and pulled inwards along -u, which bends
        // its path into an orbit.
        Vec2 u = transform().position().xy().normalized();
        Vec2 t{-u.y, u.x};
        if (weapon)
            if (Rigidbody2D* w = weapon->weapon.get())
                w->addForceAtPosition(t * PLAY_FORCE_WEAPON * angleFactor, anchorPoint(weapon, w));
        rb->addForceAtPosition(t * (PLAY_FORCE / 3), at);
        rb->addForceAtPosition(u * (-AI_FORCE) * angleFactor, at);
    } else {
        if (players.empty()) return;
        // The list can shrink or be refilled between decisions, so an index past its end falls
        // back to the first opponent.
        if (targetIndex < 0 || targetIndex >= static_cast<int>(players.size())) targetIndex = 0;
        targetPlayer = players[static_cast<size_t>(targetIndex)];
        GameObject* target = targetPlayer.get();
        if (!target) return;
        // A beaten player is not chased; the fighter applies no force until another target is
        // chosen.
        if (auto* p = target->getComponent<ManPlayer>(); p && p->isDie) return;
        Vec2 d = (target->transform.position().xy() - transform().position().xy()).normalized();
        if (action == Action::ATTACK_WEAPON || action == Action::ATTACK_BODY) {
            // approach() hands back d itself when the way is clear, so the == below is an exact
            // test for "no detour".
            Vec2 way = approach(target, d);
            // Straight at the target the drift across the line is braked; going around a blade
            // the sideways motion is the point.
            if (way == d) brakeDrift(d);
            d = way;
        }
        switch (action) {
        case Action::ATTACK_WEAPON: {
            Rigidbody2D* w = weapon ? weapon->weapon.get() : nullptr;
            if (!w) return;
            w->addForceAtPosition(d * AI_FORCE * getAngleFactor(d), anchorPoint(weapon, w));
            break;
        }
        case Action::ATTACK_BODY: {
            if (attackBodys.empty()) {
                // A template without striking limbs: nothing to push, but the cap still holds.
                if (!warnedNoLimbs_) Log::warning("ManAI '" + gameObject()->name + "' has no striking limbs");
                warnedNoLimbs_ = true;
                break;
            }
            // A limb is drawn anew on each call, so over many steps the push is spread over all
            // striking limbs.
            GameObject* limb = attackBodys[static_cast<size_t>(Random::fight().range(
                                               0, static_cast<int>(attackBodys.size())))]
                                   .get();
            Rigidbody2D* lb = limb ? limb->getComponent<Rigidbody2D>() : nullptr;
            if (lb) lb->addForceAtPosition(d * AI_FORCE * getAngleFactor(d), lb->worldCenterOfMass());
            break;
        }
        case Action::DEFEND_WEAPON: {
            Rigidbody2D* w = weapon ? weapon->weapon.get() : nullptr;
            if (!w) return;
            // One factor, taken from the root body's speed against the retreat direction, scales
            // both pushes, so body and weapon back off together.
            angleFactor = getAngleFactor(-d);
            rb->addForceAtPosition(d * (-PLAY_FORCE) * angleFactor, at);
            w->addForceAtPosition(d * (-PLAY_FORCE_WEAPON) * angleFactor, anchorPoint(weapon, w));
            break;
        }
        case Action::DEFEND_BODY:
            rb->addForceAtPosition(d * (-AI_FORCE) * getAngleFactor(-d), at);
            break;
        default:
            break;
        }
    }
    Vec2 nv = rb->velocity();
    // Shortens the velocity to the cap and keeps its direction; this touches the root body, not
    // the limbs or the weapon.
    if (nv.magnitude() > MAX_AI_SPEED) rb->setVelocity(nv.normalized() * MAX_AI_SPEED);
}

void ManAI::brakeDrift(Vec2 d) {
    // Two fighters that push towards each other keep the spin of their pair: without this the
    // attacker and a player who chases it settle into circling one another at their speed caps,
    // a few units apart, and never meet.
    float mass = 0;
    Vec2 momentum{};
    // Mass times velocity summed over the parts, divided by the total mass, gives the motion of
    // the whole rag-doll, so a single flailing limb counts only by its weight.
    for (const Ref<Rigidbody2D>& part : parts_)
        if (const Rigidbody2D* b = part.get()) {
            mass += b->mass();
            momentum += b->velocity() * b->mass();
        }
    if (mass <= 0) return;
    Vec2 v = momentum / mass;
    // What is left after removing the motion along d: for v = (3, 4) and d = (1, 0) it is (0, 4).
    // If DRIFT_BRAKE times the step is 0.1, each part loses (0, 0.4). The limit of 1 keeps a long
    // step from reversing the drift.
    Vec2 across = v - d * Vec2::dot(v, d);
    Vec2 cut = across * std::min(1.0f, DRIFT_BRAKE * Time::fixedDeltaTime());
    // Every part loses the same amount, so the limbs keep their motion relative to one another.
    for (const Ref<Rigidbody2D>& part : parts_)
        if (Rigidbody2D* b = part.get()) b->setVelocity(b->velocity() - cut);
}

// Returns the direction to push in: d, or d turned aside when a resting blade of the player lies
// in the way. d must have length 1, since the distances below are measured with it. The first
// blade found in the way decides.
Vec2 ManAI::approach(GameObject* target, Vec2 d) const {
    auto* p = target->getComponent<ManPlayer>();
    if (!p || !p->enabled()) return d;
    Vec2 me = transform().position().xy();
    float reach = (target->transform.position().xy() - me).magnitude();
    for (const WeaponProp& w : p->weapons) {
        const Rigidbody2D* blade = w.weapon.get();
        // A blade that is swung, with the player dragging and the blade fast enough, is no fixed
        // obstacle and is ignored. Without a drag it counts at any speed.
        if (!blade || (p->dragDirection != Vec3{} && blade->velocity().magnitude() >= RESTING_BLADE_SPEED))
            continue;
        Vec2 b = blade->worldCenterOfMass() - me;
        float along = Vec2::dot(b, d);
        float across = d.x * b.y - d.y * b.x; // > 0: the blade lies to the left of the way
        // Skips blades behind the fighter, beyond the target or far enough to the side. With d =
        // (1, 0) and a blade at (2, 0.3), along is 2 and across is 0.3.
        if (along <= 0 || along > reach || std::abs(across) > BLADE_CLEARANCE) continue;
        // Turns away from the blade's side: one on the left gives a negative angle, which is a
        // turn to the right. The rotation keeps the length at 1.
        float turn = (across > 0 ? -BLADE_DETOUR : BLADE_DETOUR) * DEG2RAD;
        float c = std::cos(turn), s = std::sin(turn);
        return {d.x * c - d.y * s, d.x * s + d.y * c};
    }
    return d;
}

void ManAI::onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission,
                     Vec3 hitPos) {
    Man::onAttack(target, targetCollision, ownerCollission, hitPos);
    // Decides again after every hit it lands, once the base chain has dealt the damage; this is
    // one of the ways an attack ends.
    checkAction();
}

// HP may drop below 0. Later hits on a dead fighter still lower it, but dyingDone_ keeps die()
// from running twice. A survivor picks a new action at once.
void ManAI::onDamage(Man*, float damage) {
    HP -= damage;
    updateHPSlider();
    if (HP <= 0) {
        if (!dyingDone_) die();
    } else {
        checkAction();
    }
}

void ManAI::die() {
    // Set before DIE_MAN goes out, so damage dealt by a subscriber cannot start a second death.
    dyingDone_ = true;
    // A timer left running would choose a new action and set the dead fighter moving again.
    cancelInvoke(&ManAI::checkAction);
    cancelInvoke(&ManAI::setActionCircle);
    action = Action::IDLE;
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Publish(this);
    // The root is stopped before expose() pushes the parts, so the burst does not start with the
    // fighter's old speed on that body.
    if (Rigidbody2D* rb = manRb.get()) rb->setVelocity({});
    Resources::release(gameObject(), 2.0f); // a pooled rag-doll goes back to be placed again
    expose();
}

// Drops a fallen opponent from the list, along with entries that no longer refer to an object.
// Deaths of fighters tagged AI, this one's own included, are ignored. Positions shift after the
// erase, so the target is drawn again.
void ManAI::onManEntityDie(Man* man) {
    if (!man || man->gameObject()->compareTag(Constants::Tag::TAG_AI)) return;
    GameObject* root = man->gameObject();
    players.erase(std::remove_if(players.begin(), players.end(),
                                 [root](const Ref<GameObject>& p) { return p.get() == root || !p; }),
                  players.end());
    if (!players.empty()) targetIndex = Random::fight().range(0, static_cast<int>(players.size()));
}

void ManAI::onCollission(Man* target) {
    Rigidbody2D* rb = manRb.get();
    if (!rb || !target) return;
    // Points from the target to this fighter: at (2, 0) against a target at (0, 0) it is (1, 0).
    // The push acts at the force anchor, or at the centre of mass when there is none.
    Vec2 away = (transform().position().xy() - target->transform().position().xy()).normalized();
    GameObject* fa = forceAnchor.get();
    rb->addForceAtPosition(away * COLLISION_BOUNDS_FORCE,
                           fa ? fa->transform.position().xy() : rb->worldCenterOfMass());
}

void ManAI::updateHPSlider() {
    // The bar shows the share of HP_BASE that is left, 5 of 20 being 0.25; a base of 0 shows an
    // empty bar instead of dividing by zero.
    if (Image* bar = HPSlider.get()) bar->setFillAmount(HP_BASE != 0 ? HP / HP_BASE : 0);
}

} // namespace flail
