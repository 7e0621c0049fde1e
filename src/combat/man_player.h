// ManPlayer: the fighter the user steers. A drag direction becomes forces on the root body and
// the weapon nearest the drag every physics step; limbs swinging sideways are damped so the
// rag-doll moves as one piece. Weapon hits and combos pay coins.
#pragma once

#include "combat/man.h"
#include "combat/weapon_prop.h"

#include <optional>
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
    /// The weapon that is driven, as an index into `weapons` (none before the first drag).
    std::optional<size_t> weaponProp;

    /// The driven weapon, or nullptr (none chosen, or the list no longer holds it).
    const WeaponProp* currentWeapon() const {
        return weaponProp && *weaponProp < weapons.size() ? &weapons[*weaponProp] : nullptr;
    }

    /// The battle controller's drag start; nothing to do.
    void dragBegin() {}
    /// `dir`: the control knob's offset from the control's centre (any length). Stores it as a
    /// unit vector (zero for a zero or near-zero offset), then picks the weapon. Main thread.
    void drag(Vec3 dir);
    /// The drag ended: no steering force until the next drag.
    void dragEnd() { dragDirection = {}; }
    /// Sets the HP bar (if any) to HP / HP_BASE.
    void updateHPSlider();
    /// Drives the weapon whose anchor lies closest to the drag direction, seen from the root
    /// (ties to the earlier one). Nothing while dead, without weapons or without a drag.
    void switchWeapon();
    /// Hides the combo display (a delayed call 2 s of game time after the last combo).
    void hideCombo();
    /// Announces DIE_MAN, stops the root, bursts the rag-doll and destroys the fighter 2 s later.
    void die();

    void onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission,
                  Vec3 hitPos) override;
    void onCombo(Man* target, FightCollider* targetCollision, int combo, Vec3 hitPos) override;
    void onDamage(Man* damageFrom, float damage) override;
    void onCollission(Man* target) override;
    bool dead() const override { return isDie; }
    void recycle() override;

    /// The text after the combo number.
    static constexpr const char* COMBO_SUFFIX = " COMBO!";

    /// One physics step of steering (run by fixedUpdate): forces along the drag on the root
    /// and the current weapon (N), sideways limbs damped, root speed capped at MAX_SPEED u/s.
    void steer();

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override { steer(); }
};

} // namespace flail
