// ManAI: the computer fighter. It keeps one action chosen by weighted chance (attack with the
// weapon or a limb, defend with the weapon or the body, or circle when stuck) and turns it into
// forces along the line to its target every physics step.
#pragma once

#include "combat/man.h"
#include "combat/weapon_prop.h"

#include <vector>

namespace flail {

class Image;

class ManAI : public Man {
public:
    enum class Action : int { IDLE = 0, ATTACK_WEAPON = 1, ATTACK_BODY = 2, DEFEND_WEAPON = 3, DEFEND_BODY = 4, CIRCLE = 5 };

    std::vector<Ref<GameObject>> players;
    std::vector<Ref<GameObject>> attackBodys;
    Ref<GameObject> forceAnchor;
    std::vector<WeaponProp> weapons;
    Ref<Image> HPSlider;
    Ref<Rigidbody2D> manRb;
    Ref<GameObject> targetPlayer;
    Action action = Action::IDLE;
    int targetIndex = 0;
    int defendCount = 0;
    const WeaponProp* weaponProp = nullptr;
    float attackChance = 95;
    float weaponAttackChance = 10;
    float weaponDefendChance = 10;
    float angleFactor = 1;

    static constexpr float AI_FORCE = 19;
    static constexpr float MAX_AI_SPEED = 18;
    static constexpr float STUCK_SPEED = 2;

    float getAttackChance() const { return attackChance; }
    float getWeaponAttackChance() const { return weaponAttackChance; }
    float getWeaponDefendChance() const { return weaponDefendChance; }

    void checkAction();
    void checkAttack();
    void setActionCircle();
    float getAngleFactor(Vec2 dir) const;
    void onManEntityDie(Man* man);
    void updateHPSlider();
    void die();

    void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission, Vec3 hitPos) override;
    void onDamage(Man* damageFrom, float damage) override;
    void onCollission(Man* target) override;
    bool dead() const override { return dyingDone_; }

    /// One physics step of behaviour; public for tests.
    void act();

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override { act(); }
    void onDestroy() override;

private:
    bool dyingDone_ = false;
};

/// A roll: uniform integer from 0 to 100 inclusive.
int rollPercent();

} // namespace flail
