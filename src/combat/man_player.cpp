// Player steering, weapon choice, coins and death.
#include "combat/man_player.h"

#include "combat/attack_coin.h"
#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>

namespace flail {

// Turns the stored drag into physics and answers the fight's callbacks. drag() keeps a direction
// and picks the weapon, and steer() reads both on every physics step, so a push lasts until
// dragEnd() or a new drag. Hits and combos add coins through Data, while damage lowers HP,
// refreshes the bar and ends in die(). Once isDie is set, steering and weapon choice stop, though
// the body stays for 2 s.
void ManPlayer::awake() {
    addCoinPrefab = Resources::hasTemplate(Constants::Prefabs::PREFAB_ADD_COIN);
}

// Until manRb is set again, steer() and onCollission() return early, and no weapon is driven
// before the next drag.
void ManPlayer::recycle() {
    Man::recycle();
    HPSlider = nullptr;
    comboTip = nullptr;
    dragDirection = {};
    manRb = nullptr;
    isDie = false;
    weaponProp.reset();
}

void ManPlayer::start() {
    manRb = getComponent<Rigidbody2D>();
    updateHPSlider();
}

void ManPlayer::drag(Vec3 dir) {
    dragDirection = dir.normalized(); // zero for a knob at (or within 1e-5 of) the centre
    switchWeapon();
}

void ManPlayer::switchWeapon() {
    if (isDie || weapons.empty() || dragDirection == Vec3{}) return;
    if (weapons.size() == 1) {
        weaponProp = size_t{0};
        return;
    }
    Vec2 d = dragDirection.xy();
    Vec2 root = transform().position().xy();
    // An anchor exactly opposite the drag does not beat 180, and missing anchors are passed over;
    // if no other anchor wins, index 0 stands.
    float best = 180;
    size_t bestIndex = 0;
    for (size_t i = 0; i < weapons.size(); ++i) {
        GameObject* anchor = weapons[i].anchor.get();
        if (!anchor) continue;
        float a = Vec2::angle(anchor->transform.position().xy() - root, d);
        if (a < best) {
            best = a;
            bestIndex = i;
        }
    }
    weaponProp = bestIndex;
}

void ManPlayer::steer() {
    Rigidbody2D* rb = manRb.get();
    if (isDie || !rb) return;
    Vec2 v = rb->velocity();
    Vec2 d = dragDirection.xy();
    float theta = Vec2::angle(v, d);
    float speed = v.magnitude();
    // The push grows as the drag turns against the motion: at 3.8 u/s a drag along the velocity
    // gives 1, a reversed one 1 + 2 x sensitivity. At 2 u/s or slower the result is multiplied by
    // ten, so from rest s is 10.
    float s = 1 + sensitivity * std::sin(theta * 0.5f * DEG2RAD) * speed / 1.9f;
    if (speed <= 2) s *= 10;

    Vec2 dirV = v.normalized();
    for (const Ref<Rigidbody2D>& ref : bodies) {
        Rigidbody2D* b = ref.get();
        if (!b) continue;
        Vec2 bv = b->velocity();
        float phi = Vec2::angle(v, bv);
        // A limb moving at right angles to the root is stopped, since 1 - sin is 0 at 90 degrees.
        // At 45 degrees it keeps about 0.29 of its velocity and gains about 0.21 of its old speed
        // along the root's motion.
        if (phi >= 45 && phi <= 135) {
            float r = phi * DEG2RAD;
            Vec2 nv = bv * (1 - std::sin(r));
            nv += dirV * (nv.magnitude() * std::cos(r));
            b->setVelocity(nv);
        }
    }
    GameObject* anchor = forceAnchor.get();
    Vec2 at = anchor ? anchor->transform.position().xy() : rb->worldCenterOfMass();
    rb->addForceAtPosition(d * s * PLAY_FORCE, at);
    if (const WeaponProp* weapon = currentWeapon()) {
        Rigidbody2D* w = weapon->weapon.get();
        GameObject* wa = weapon->anchor.get();
        if (w)
            w->addForceAtPosition(d * s * PLAY_FORCE_WEAPON,
                                  wa ? wa->transform.position().xy() : w->worldCenterOfMass());
    }
    Vec2 nv = rb->velocity();
    if (nv.magnitude() > MAX_SPEED) rb->setVelocity(nv.normalized() * MAX_SPEED);
}

void ManPlayer::onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission,
                         Vec3 hitPos) {
    Man::onAttack(target, targetCollision, ownerCollission, hitPos);
    GameObject* striker = ownerCollission->gameObject();
    if (striker->compareTag(Constants::Tag::TAG_WEAPON_ATTACK) ||
        striker->compareTag(Constants::Tag::TAG_BODY_WEAPON_ATTACK)) {
        int coins = AttackCoin::getCoinsByTag(targetCollision->gameObject()->tag);
        if (coins > 0) Data::updateCoins(coins);
    }
}

void ManPlayer::onCombo(Man*, FightCollider*, int comboCount, Vec3) {
    if (Text* tip = comboTip.get()) {
        tip->gameObject()->setActive(true);
        tip->setText(std::to_string(comboCount) + COMBO_SUFFIX);
    }
    // A new combo restarts the wait: with combos at 0 s and 1.5 s the text goes at 3.5 s instead
    // of 2 s.
    cancelInvoke(&ManPlayer::hideCombo);
    invoke(&ManPlayer::hideCombo, 2.0f);
    int coins = AttackCoin::getComboCoins(comboCount);
    if (coins > 0) Data::updateCoins(coins);
}

void ManPlayer::hideCombo() {
    if (Text* tip = comboTip.get()) tip->gameObject()->setActive(false);
}

void ManPlayer::updateHPSlider() {
    if (Image* bar = HPSlider.get()) bar->setFillAmount(HP_BASE != 0 ? HP / HP_BASE : 0);
}

void ManPlayer::onDamage(Man*, float damage) {
    HP -= damage;
    updateHPSlider();
    // HP can stay at or below zero through later hits, so the isDie test keeps the death from
    // running twice.
    if (HP <= 0 && !isDie) die();
}

void ManPlayer::die() {
    // Set before publishing, so DIE_MAN handlers already see dead() as true and damage they cause
    // cannot start a second death.
    isDie = true;
    EventService::Instance().GetEvent<MessageImp::DIE_MAN>().Publish(this);
    if (Rigidbody2D* rb = manRb.get()) rb->setVelocity({});
    destroy(gameObject(), 2.0f);
    expose();
}

void ManPlayer::onCollission(Man* target) {
    Rigidbody2D* rb = manRb.get();
    if (!rb || !target) return;
    Vec2 away = (transform().position().xy() - target->transform().position().xy()).normalized();
    GameObject* anchor = forceAnchor.get();
    rb->addForceAtPosition(away * COLLISION_BOUNDS_FORCE,
                           anchor ? anchor->transform.position().xy() : rb->worldCenterOfMass());
}

} // namespace flail
