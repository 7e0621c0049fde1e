// Man: what every fighter shares — hit points, combos, the hit chain, slow motion, collision
// sounds, the death burst and recolouring. ManPlayer and ManAI derive from it; a character
// template carries both and the spawner enables the one it needs.
#pragma once

#include "combat/character.h"
#include "engine/component.h"
#include "engine/math.h"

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
        static int getSoundIndex(std::string_view tag1, std::string_view tag2);
    };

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
    float lastAttackTime = 0;
    AttackEvent attackEvent;

    virtual void onKickTargetBody(Man* target, Vec3 hitPos);
    /// The hit chain: this fighter's part `ownerCollission` struck `targetCollision` of `target`.
    virtual void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission, Vec3 hitPos);
    virtual void onKickTargetHead(Man* target, Vec3 hitPos);
    virtual void onDamage(Man* damageFrom, float damage) = 0;
    virtual void onCombo(Man* target, FightCollider* targetCollision, int combo, Vec3 hitPos);
    /// Pushes this fighter's root body away from `target`.
    virtual void onCollission(Man* target) = 0;

    /// At most once per contact, from the hit detection; `mine` is this fighter's part.
    void playCollisionSound(FightCollider* mine, FightCollider* fightCollider2);
    bool isAlive() const { return HP > 0; }
    /// Tears the rag-doll apart: parts stop reacting, joints let go, parts fly outwards.
    void expose();
    void slowdown();
    void resetTimeScale();
    /// Sets `material` on every sprite renderer of `go`'s tree (child order, recursive).
    static void changeMaterial(GameObject* go, const std::shared_ptr<Material>& material);
    void setAttackListener(AttackEvent listener) { attackEvent = std::move(listener); }

    /// True once this fighter has died (set by the subclasses' die()).
    virtual bool dead() const { return !isAlive(); }
};

} // namespace flail
