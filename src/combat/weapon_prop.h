// WeaponProp: one weapon of a fighter — its body and the point forces are applied at.
#pragma once

#include "engine/object.h"

namespace flail {

class GameObject;
class Rigidbody2D;

struct WeaponProp {
    Ref<Rigidbody2D> weapon;
    Ref<GameObject> anchor;
};

} // namespace flail
