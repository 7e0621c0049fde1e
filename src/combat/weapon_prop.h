// WeaponProp: one weapon of a fighter — its body and the point forces are applied at.
#pragma once

#include "engine/scene/object.h"

namespace flail {

class GameObject;
class Rigidbody2D;

struct WeaponProp {
    /// The weapon's body; set in the template, not owned.
    Ref<Rigidbody2D> weapon;
    /// The point on the weapon where steering forces are applied; set in the template.
    Ref<GameObject> anchor;
};

} // namespace flail
