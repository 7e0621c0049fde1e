// Placeholder world until the Box2D layer lands: keeps gravity, steps nothing.
#include "engine/physics/physics_world.h"

namespace flail {
namespace {
Vec2 g_gravity{};
}
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::deliverContacts() {}
Vec2 PhysicsWorld::gravity() const { return g_gravity; }
void PhysicsWorld::setGravity(Vec2 g) { g_gravity = g; }
} // namespace flail
