// Collision: what a component hears when one of its object's colliders begins touching another.
// The physics world fills one per side of a contact after the step and hands it to
// onCollisionEnter; it is a plain value, valid for the duration of the call.
#pragma once

#include "engine/base/math.h"

namespace flail {

class GameObject;
class Collider2D;
class Rigidbody2D;

/// One point of a contact, in world units. `normal` points from the other collider into mine
/// (the direction that pushes my side out); `separation` is negative when overlapping.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
};

struct Collision {
    GameObject* gameObject = nullptr;      // the other collider's object
    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // my collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body (nullptr for scenery)
    Rigidbody2D* otherRigidbody = nullptr; // my collider's body (nullptr for scenery)
    Vec2 relativeVelocity;                 // other side's velocity minus mine at the first point, u/s
    int contactCount = 0;                  // 1 or 2
    ContactPoint2D contacts[2];
};

} // namespace flail
