// PhysicsWorld: the engine's one 2D rigid-body world (zero gravity unless a scene sets it).
// The frame calls step() once per fixed step and then deliverContacts().
#pragma once

#include "engine/math.h"

#include <memory>

namespace flail {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Syncs moved transforms into bodies, advances the world by `dt` seconds, writes the
    /// bodies' poses back to their transforms and records contact begins.
    void step(float dt);
    /// Delivers the contact begins recorded by the last step as onCollisionEnter calls.
    void deliverContacts();

    Vec2 gravity() const;
    void setGravity(Vec2 g);
};

} // namespace flail
