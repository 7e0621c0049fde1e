// ManPlayer: the fighter the user steers. A drag direction becomes forces on the root body and
// the weapon nearest the drag every physics step; limbs swinging sideways are damped so the
// rag-doll moves as one piece. Weapon hits and combos pay coins.
#pragma once

#include "combat/man.h"
#include "combat/weapon_prop.h"

#include <vector>

namespace flail {

class Image;
class Text;

class ManPlayer : public Man {
public:
    Ref<GameObject> forceAnchor;
    std::vector<WeaponProp> weapons;
    Ref<Image> HPSlider;
    Ref<Text> comboTip;
    std::vector<Ref<Rigidbody2D>> bodies;
    Vec3 dragDirection{};
    Ref<Rigidbody2D> manRb;
    bool isDie = false;
    bool addCoinPrefab = false;
    const WeaponProp* weaponProp = nullptr;

    void dragBegin() {}
    /// `dir`: the control knob's offset from the control's centre.
    void drag(Vec3 dir);
    void dragEnd() { dragDirection = {}; }
    void updateHPSlider();
    void switchWeapon();
    void hideCombo();
    void die();

    void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission, Vec3 hitPos) override;
    void onCombo(Man* target, FightCollider* targetCollision, int combo, Vec3 hitPos) override;
    void onDamage(Man* damageFrom, float damage) override;
    void onCollission(Man* target) override;
    bool dead() const override { return isDie; }

    /// The text after the combo number.
    static constexpr const char* COMBO_SUFFIX = " COMBO!";

    /// One physics step of steering; public for tests that drive it directly.
    void steer();

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override { steer(); }
};

} // namespace flail
