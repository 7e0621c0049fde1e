// FightCollider and its kinds: the hit detection on every part of a fighter. A contact between
// parts of two fighters is classified by the parts' tags: a hit runs the attacker's hit chain,
// a harmless clash throws sparks; every accepted contact sounds and pushes both apart.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace flail {

class Man;
class Material;
class SpriteRenderer;

class FightCollider : public Component {
  public:
    static constexpr float COLLISION_BOUNDS_FORCE = 150;
    /// Seconds of real time in which repeated contacts with the same opponent are ignored.
    static constexpr float REPEAT_INTERVAL = 0.5f;
    /// Real-time windows are compared with this slack: frame sums drift by a few ulps, and a
    /// window that ends exactly on a frame must end there whatever the clock read before it.
    static constexpr double TIME_EPSILON = 1e-6;
    /// Seconds of game time a blood or spark effect lives (then it goes back to its pool).
    static constexpr float EFFECT_LIFETIME = 1.5f;

    Ref<GameObject> ownerGameObject;
    float damageRate = 1;
    float attackDamage = 0;
    bool canCollisionSound = true;
    bool active = true;
    Ref<Man> owner;
    double lastCollissionTime = 0; // the frame's real time (Time::frameRealtime)
    Ref<Man> lastCollisionMan;
    std::shared_ptr<Material> materialOrg;
    std::shared_ptr<Material> materialAttack;
    SpriteRenderer* spriteRender = nullptr;
    bool bloodPrefab = false;
    bool bloodNoPrefab = false;

    /// The part tags this part damages, in the order the hit test tries them.
    virtual const std::vector<std::string>& getAttackList() const;
    /// Flashes this part and its subtree with the hit material for 2 s of game time after the
    /// latest call (a new hit postpones the reset). Main thread.
    void onAttacked();
    /// Writes the material captured at start back onto this part's subtree.
    void resetMaterial();
    /// Sets `mat` on the sprite renderer of `go` and of all its descendants, in child order.
    static void setMat(GameObject* go, const std::shared_ptr<Material>& mat);
    /// The repeat-contact filter, on real time: contacts with the first opponent this part ever
    /// accepted are refused for REPEAT_INTERVAL s after each accepted one; others always pass.
    bool checkCollissionValid(Man* collission);
    /// Back to the state the template built (owner and material are taken again at start), for
    /// a parked rag-doll that is placed again.
    void recycle();
    /// Whether getAttackList() holds `tag`.
    bool listsTag(const std::string& tag) const;

    /// The contact handler. The physics layer calls it after the step in which this part began
    /// touching `collision.gameObject`, once per side; it may also be called directly with a
    /// filled Collision (main thread, outside the physics step) to replay a contact.
    void onCollisionEnter(const Collision& collision) override;

  protected:
    void awake() override;
    void start() override;
};

class Head : public FightCollider {
  public:
    const std::vector<std::string>& getAttackList() const override;
};
class Body : public FightCollider {
  public:
    const std::vector<std::string>& getAttackList() const override;
};
class BodyAttack : public FightCollider {
  public:
    const std::vector<std::string>& getAttackList() const override;
};
class WeaponAttack : public FightCollider {
  public:
    const std::vector<std::string>& getAttackList() const override;
};
class WeaponBody : public FightCollider {
  public:
    const std::vector<std::string>& getAttackList() const override;
};

/// Effect components: each removes its object 2 s after the object becomes active (a pooled
/// one goes back to its pool, to be placed again).
class HeadKick : public Component {
  public:
    static constexpr float LIFETIME = 2.0f;

  protected:
    void onEnable() override;
};
class BodyKick : public Component {
  public:
    static constexpr float LIFETIME = 2.0f;

  protected:
    void onEnable() override;
};

} // namespace flail
