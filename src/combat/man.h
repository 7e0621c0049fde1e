// Man: what every fighter shares — hit points, combos, the hit chain, slow motion, collision
// sounds, the death burst and recolouring. ManPlayer and ManAI derive from it; a character
// template carries both and the spawner enables the one it needs.
#pragma once

#include "combat/character.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class FightCollider;
class Material;
class Rigidbody2D;

class Man : public Component {
  public:
    using AttackEvent = std::function<void(Man* target, FightCollider* targetCollision,
                                           FightCollider* ownerCollission, Vec3 hitPos)>;

    /// Turns the unordered pair of part tags of a contact into a collision-sound code.
    struct SoundHelper {
        /// The six part tags in sound-code order (head, body, bodyAttack, weaponBody,
        /// weaponAttack, bodyWeaponAttack).
        static constexpr std::array<std::string_view, 6> tagIndex = {
            "head", "body", "bodyAttack", "weaponBody", "weaponAttack", "bodyWeaponAttack"};
        /// Two-digit code: tens 1 + the smaller tag position, units 1 + the larger (11..66).
        /// An unknown tag counts as position -1. Any thread; pure.
        static int getSoundIndex(std::string_view tag1, std::string_view tag2);
    };

    /// Room for the tags a spawner names (a side or two), so a copy first placed mid-fight takes
    /// them without growing.
    Man() { attackAvoid.reserve(2); }

    static constexpr float PLAY_FORCE = 11;
    static constexpr float PLAY_FORCE_WEAPON = 8;
    static constexpr float COLLISION_BOUNDS_FORCE = 350;
    static constexpr float COMBO_TIME_INTERVAL = 5;
    static constexpr float EXPLOSION_FORCE = 30;
    static constexpr float MAX_SPEED = 12;
    static constexpr float ENDLESS_HP_INIT = 10;
    static constexpr float ENDLESS_HP_INCRESE = 4;
    static constexpr float HPMax = 100;

    float sensitivity = 1;
    float HP = 100;
    float HP_BASE = 100;
    std::vector<std::string> attackAvoid;
    const Character* character = nullptr;
    float damageRate = 1;
    bool headKick = false; // effect templates "loaded" (looked up once)
    bool bodyKick = false;
    int combo = 0;
    Ref<Man> lastAttackMan;
    double lastAttackTime = 0; // the frame's real time (Time::frameRealtime)
    AttackEvent attackEvent;

    /// Places the body-hit effect ("Prefabs/bodyKick", looked up once) at `hitPos`, world units.
    virtual void onKickTargetBody(Man* target, Vec3 hitPos);
    /// The hit chain, called by the striking part's hit detection on the main thread: this
    /// fighter's part `ownerCollission` struck `targetCollision` of `target` at `hitPos` (world
    /// units, z 0). Combo (real-time windows of COMBO_TIME_INTERVAL s), kick effect, damage (then
    /// MAN_HIT on the bus), slow motion, then `attackEvent`. The target may die inside this call.
    virtual void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission,
                          Vec3 hitPos);
    /// Places the head-hit effect ("Prefabs/headKick", looked up once) at `hitPos`, world units.
    virtual void onKickTargetHead(Man* target, Vec3 hitPos);
    /// Takes `damage` hit points from `damageFrom` (which may be none); may kill this fighter.
    virtual void onDamage(Man* damageFrom, float damage) = 0;
    /// A hit that continued a combo; `combo` is at least 2. Nothing in the base.
    virtual void onCombo(Man* target, FightCollider* targetCollision, int combo, Vec3 hitPos);
    /// Pushes this fighter's root body away from `target` with COLLISION_BOUNDS_FORCE (N).
    virtual void onCollission(Man* target) = 0;

    /// Plays the contact sound of this fighter's part `mine` against `fightCollider2` unless
    /// either fighter's attackAvoid names the other's tag. The hit detection calls it at most
    /// once per contact; main thread.
    void playCollisionSound(FightCollider* mine, FightCollider* fightCollider2);
    /// True while HP > 0 (0 is dead).
    bool isAlive() const { return HP > 0; }
    /// Tears the rag-doll apart: every direct child with a body stops reacting to contacts, lets
    /// go of its joints and is pushed outwards with (child - root) x EXPLOSION_FORCE (N) at the
    /// root. Called by die(); main thread.
    void expose();
    /// Sets the global time scale to 0.4 and (re)schedules resetTimeScale 0.2 s of game time
    /// later on this fighter; keeps the audio pitch at 1. A frozen game (time scale 0: a pause,
    /// the countdown, the guide) stays frozen: the hit changes nothing then.
    void slowdown();
    /// Puts the global time scale back to 1 if it is still the slow-down's (a pause set in the
    /// meantime stays).
    void resetTimeScale();
    static constexpr float SLOW_MOTION_SCALE = 0.4f;
    static constexpr float SLOW_MOTION_SECONDS = 0.2f;
    /// Sets `material` on every sprite renderer of `go`'s tree (child order, recursive); `go`
    /// may be none. The material stays shared. Main thread.
    static void changeMaterial(GameObject* go, const std::shared_ptr<Material>& material);
    /// Stores the callback run after every hit this fighter lands (replacing any earlier one).
    void setAttackListener(AttackEvent listener) { attackEvent = std::move(listener); }

    /// True once this fighter has died (the subclasses' die() ran).
    virtual bool dead() const { return !isAlive(); }

    /// Clears what a fight left on this fighter (combo, last opponent, callback, what the spawner
    /// set), for a parked rag-doll that is placed again; the template's own settings stay, and
    /// start() runs again. Subclasses that override it call it.
    virtual void recycle();

  protected:
    /// A fighter that goes away while its slow-down is pending ends the slow-down, so that the
    /// game (or the next scene) never stays at 0.4. Subclasses that override it call it.
    void onDestroy() override;
    /// The same for a fighter taken out of play (its object deactivated, as when it is parked).
    void onDisable() override;

  private:
    bool slowPending_ = false;
};

} // namespace flail
