// Collider2D: material and filter settings (pushed into live fixtures at once) and the life
// cycle that puts the collider into the world and takes it out.
#include "engine/physics/collider2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace flail {
namespace {

// The finite test comes first, so infinite bounds mean "no limit on that side" while infinity
// itself and NaN are still refused. Bounciness 1.2 against 0 to 1 logs and returns false; density
// 0 passes. On false the setters return before touching their field.
bool accept(float v, float lo, float hi, const char* what, const Collider2D& c) {
    if (std::isfinite(v) && v >= lo && v <= hi) return true;
    Log::warning("collider on '" + (c.gameObject() ? c.gameObject()->name : std::string("?")) + "': " + what +
                 " " + std::to_string(v) + " refused");
    return false;
}

} // namespace

Collider2D::Collider2D() : native_(std::make_unique<ColliderNative>()) {
    // Room for a few pieces now, so a copy first placed in a fight (a pooled fighter's first
    // turn) makes its fixtures without growing the list.
    native_->fixtures.reserve(4);
}

Collider2D::~Collider2D() {
    // The core's destructor clears the registered flag but leaves the core pointer set, so the
    // flag has to be tested as well as the pointer.
    if (native_->registered && native_->core) native_->core->unregisterCollider(*this);
}

void Collider2D::awake() {
    if (PhysicsCore* core = PhysicsCore::current()) core->registerCollider(*this);
}
void Collider2D::onEnable() {
    if (native_->core) native_->core->colliderEnabled(*this, true);
}
// Unlike enabling, which only asks for a rebuild at the next sync, this unbinds the collider at
// once.
void Collider2D::onDisable() {
    if (native_->core) native_->core->colliderEnabled(*this, false);
}
void Collider2D::onDestroy() {
    if (native_->core) native_->core->unregisterCollider(*this);
}

void Collider2D::markShapeChanged() {
    native_->needsBuild = true;
    if (native_->core) native_->core->markDirty();
}

// Fixtures are left alone: applyMass reads density_ as a weight and the total stays the body's
// mass, so densities 1 and 3 act the same as 2 and 6.
void Collider2D::setDensity(float density) {
    if (!accept(density, 0, INFINITY, "density", *this)) return;
    density_ = density;
    if (Rigidbody2D* rb = native_->body) {
        rb->native_->massDirty = true;
        native_->core->markDirty();
    }
}

void Collider2D::setFriction(float friction) {
    if (!accept(friction, 0, INFINITY, "friction", *this)) return;
    friction_ = friction;
    // Box2D mixes friction when a contact is created, so a contact that already exists keeps its
    // old value.
    for (b2Fixture* f : native_->fixtures)
        f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    if (!accept(bounciness, 0, 1, "bounciness", *this)) return;
    bounciness_ = bounciness;
    for (b2Fixture* f : native_->fixtures)
        f->SetRestitution(bounciness);
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : native_->fixtures)
        f->SetSensor(trigger);
}

void Collider2D::setCategoryBits(uint16_t bits) {
    categoryBits_ = bits;
    refilter();
}

void Collider2D::setMaskBits(uint16_t bits) {
    maskBits_ = bits;
    refilter();
}

void Collider2D::setGroupIndex(int16_t group) {
    groupIndex_ = group;
    refilter();
}

// SetFilterData replaces the whole filter, so all three fields are sent even when one changed.
// Box2D then re-examines the fixture's existing contacts.
void Collider2D::refilter() {
    b2Filter filter;
    filter.categoryBits = categoryBits_;
    filter.maskBits = maskBits_;
    filter.groupIndex = groupIndex_;
    for (b2Fixture* f : native_->fixtures)
        f->SetFilterData(filter);
}

void Collider2D::setOffset(Vec2 offset) {
    // Both axes are checked before the assignment, so a bad y cannot leave a half-changed offset.
    if (!accept(offset.x, -INFINITY, INFINITY, "offset", *this) ||
        !accept(offset.y, -INFINITY, INFINITY, "offset", *this))
        return;
    offset_ = offset;
    markShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once bound, a null body is a real answer (scenery); before that the ancestors are searched.
    return native_->bound ? native_->body : PhysicsCore::resolveBody(gameObject());
}

int Collider2D::shapeCount() const {
    // Pending changes are synced early, for the whole world, so a count right after setOffset is
    // current. While the world is locked the old fixtures are counted.
    if (native_->core && native_->core->dirty() && !native_->core->locked()) native_->core->sync();
    return static_cast<int>(native_->fixtures.size());
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    if (native_->core && native_->core->dirty() && !native_->core->locked()) native_->core->sync();
    for (const b2Fixture* f : native_->fixtures)
        if (PhysicsCore::fixtureContains(f, toB2(worldPoint))) return true;
    return false;
}

} // namespace flail
