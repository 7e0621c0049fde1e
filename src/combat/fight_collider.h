// FightCollider and its kinds: the hit detection on every part of a fighter. A contact between
// parts of two fighters is classified by the parts' tags: a hit runs the attacker's hit chain,
// a harmless clash throws sparks; every accepted contact sounds and pushes both apart.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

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

    Ref<GameObject> ownerGameObject;
    float damageRate = 1;
    float attackDamage = 0;
    bool canCollisionSound = true;
    bool active = true;
    Ref<Man> owner;
    float lastCollissionTime = 0;
    Ref<Man> lastCollisionMan;
    std::shared_ptr<Material> materialOrg;
    std::shared_ptr<Material> materialAttack;
    SpriteRenderer* spriteRender = nullptr;
    bool bloodPrefab = false;
    bool bloodNoPrefab = false;

    /// The part tags this part damages.
    virtual const std::vector<std::string>& getAttackList() const;
    /// Flashes this part (it was struck).
    void onAttacked();
    void resetMaterial();
    static void setMat(GameObject* go, const std::shared_ptr<Material>& mat);
    /// The repeat-contact filter (real time).
    bool checkCollissionValid(Man* collission);
    bool listsTag(const std::string& tag) const;

protected:
    void awake() override;
    void start() override;
    void onCollisionEnter(const Collision& collision) override;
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

/// Effect components: each destroys its object 2 s after the object first becomes active.
class HeadKick : public Component {
protected:
    void start() override;
};
class BodyKick : public Component {
protected:
    void start() override;
};

} // namespace flail
