// ManAI: the computer fighter. It keeps one action chosen by weighted chance (attack with the
// weapon or a limb, defend with the weapon or the body, or circle when stuck) and turns it into
// forces along the line to its target every physics step.
#pragma once

#include "combat/man.h"
#include "combat/weapon_prop.h"

#include <functional>
#include <optional>
#include <vector>

namespace flail {

class Image;

/// A roll: uniform integer from 0 to 100 inclusive, from the fight's seeded stream.
int rollPercent();

class ManAI : public Man {
  public:
    /// Room for a crowd's foes and a rag-doll's bodies, so a copy first placed mid-fight takes its
    /// targets and notes its parts without growing.
    ManAI() {
        players.reserve(16);
        bodies_.reserve(PART_ROOM);
        parts_.reserve(PART_ROOM);
    }
    static constexpr size_t PART_ROOM = 32;
    enum class Action : int {
        IDLE = 0,
        ATTACK_WEAPON = 1,
        ATTACK_BODY = 2,
        DEFEND_WEAPON = 3,
        DEFEND_BODY = 4,
        CIRCLE = 5
    };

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
    /// The current weapon, as an index into `weapons` (none until a decision picks one).
    std::optional<size_t> weaponProp;
    float attackChance = 95;
    float weaponAttackChance = 10;
    float weaponDefendChance = 10;
    float angleFactor = 1;

    static constexpr float AI_FORCE = 19;
    static constexpr float MAX_AI_SPEED = 18;
    static constexpr float STUCK_SPEED = 2;
    /// A target's weapon is resting while its owner does not steer, or while it moves slower than
    /// this (u/s): an attack goes around it, not into it.
    static constexpr float RESTING_BLADE_SPEED = 2;
    /// How far (world units) a resting blade may lie off the line of approach and still be in
    /// the way, and the turn (degrees) that takes the approach around it.
    static constexpr float BLADE_CLEARANCE = 2.0f;
    static constexpr float BLADE_DETOUR = 50;
    /// While attacking, the share per second of the fighter's drift across its line of attack
    /// that it takes out (all its parts alike, so the limbs' swing is kept).
    static constexpr float DRIFT_BRAKE = 20;

    /// Where the decision rolls come from (integers 0..100); empty means rollPercent(). A level
    /// or a replay may supply its own source, e.g. a recorded sequence.
    std::function<int()> rollSource;

    /// The current weapon, or nullptr (none picked, or the list no longer holds it).
    const WeaponProp* currentWeapon() const {
        return weaponProp && *weaponProp < weapons.size() ? &weapons[*weaponProp] : nullptr;
    }

    float getAttackChance() const { return attackChance; }
    float getWeaponAttackChance() const { return weaponAttackChance; }
    float getWeaponDefendChance() const { return weaponDefendChance; }

    /// Chooses the next action (attack, or defend at most twice in a row) and a target; a
    /// defence re-decides 3 s of game time later. Main thread; also a delayed call.
    void checkAction();
    /// Chooses between the weapon and a limb attack.
    void checkAttack();
    /// Starts circling the world origin and re-decides 1 s of game time later.
    void setActionCircle();
    /// 1 + sensitivity x sin(a / 2) x |v| / 3, with a the angle between the root velocity and
    /// `dir`: 1 at rest or moving along `dir`, larger when moving away from it.
    float getAngleFactor(Vec2 dir) const;
    /// DIE_MAN handler: a fallen non-AI fighter leaves `players`; AI deaths change nothing.
    void onManEntityDie(Man* man);
    /// Sets the HP bar (if any) to HP / HP_BASE.
    void updateHPSlider();
    /// Stops deciding, announces DIE_MAN, stops the root, bursts the rag-doll and destroys the
    /// fighter 2 s later.
    void die();

    void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission,
                  Vec3 hitPos) override;
    void onDamage(Man* damageFrom, float damage) override;
    void onCollission(Man* target) override;
    bool dead() const override { return dyingDone_; }
    void recycle() override;

    /// The attack direction `d` (a unit vector towards `target`), turned aside when one of the
    /// target's resting weapons lies across the way, so the approach goes around the blade.
    Vec2 approach(GameObject* target, Vec2 d) const;

    /// One physics step of behaviour (run by fixedUpdate): the stuck check, the forces of the
    /// current action (N), an attack's drift brake and the speed cap of MAX_AI_SPEED u/s.
    void act();
    /// Takes DRIFT_BRAKE per second of the whole fighter's velocity across `d` (a unit vector)
    /// out of every part: an attack's pushes all act along `d`, so nothing else would.
    void brakeDrift(Vec2 d);

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override { act(); }
    void onDestroy() override;

  private:
    int roll() { return rollSource ? rollSource() : rollPercent(); }

    bool dyingDone_ = false;
    bool warnedNoLimbs_ = false;
    std::vector<Rigidbody2D*> bodies_;    // scratch for start()
    std::vector<Ref<Rigidbody2D>> parts_; // every body of the rag-doll, the root's included
};

} // namespace flail
