// Rigidbody2D: settings are kept here and pushed into the native body when it exists; state
// calls make the body on demand and teleport it first if game code moved its object.
#include "engine/physics/rigidbody2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace flail {
namespace {

// Gives game code access to one Box2D body through setters and state calls. Settings are stored
// first and copied to the native body only if there is one, while state calls go through live(),
// which builds pending bodies, applies object moves and returns null when the body cannot be used.
// On null, reads fall back to zero, false or the transform's pose, and writes are dropped. awake()
// registers the body with the physics core, so state calls have no effect before it. Angles are
// degrees here and radians in Box2D.
void refuse(const char* what, const GameObject* go) {
    Log::warning(std::string("Rigidbody2D on '") + (go ? go->name : "?") + "': " + what +
                 " refused (not a number)");
}

// Passing -INFINITY as min accepts every finite number, negative ones included; NaN and infinities
// fail in any case. On false the callers return before storing, so the old setting stays.
bool validNumber(float v, float min, const char* what, const GameObject* go) {
    if (std::isfinite(v) && v >= min) return true;
    Log::warning(std::string("Rigidbody2D on '") + (go ? go->name : "?") + "': " + what + " " +
                 std::to_string(v) + " refused");
    return false;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

Rigidbody2D::Rigidbody2D() : native_(std::make_unique<BodyNative>()) {
    native_->colliders.reserve(4); // as the colliders' fixtures: no growth at the first step
}

Rigidbody2D::~Rigidbody2D() {
    if (native_->registered && native_->core) native_->core->unregisterBody(*this);
}

// Returns null while the core is locked, so state calls do not touch Box2D then. sync() comes
// before the transform check because there has to be a body to teleport, and body is tested again
// in case sync() made none. A move version other than lastMove means the object has moved since
// that was recorded, so the body is brought along before it is read or written.
BodyNative* Rigidbody2D::live() const {
    BodyNative& n = *native_;
    if (!n.registered || !n.core || n.core->locked()) return nullptr;
    if (!n.body || n.core->dirty()) n.core->sync();
    if (!n.body) return nullptr;
    if (transform().moveVersion() != n.lastMove) n.core->teleport(const_cast<Rigidbody2D&>(*this));
    return &n;
}

void Rigidbody2D::awake() {
    if (PhysicsCore* core = PhysicsCore::current()) {
        core->registerBody(*this);
        // A limit set before registration had no core to report to, so it is announced now.
        if (maxSpeed_ > 0 || bulletAbove_ > 0) core->speedLimitChanged(*this);
    }
}
void Rigidbody2D::onEnable() {
    if (native_->core) native_->core->setBodyEnabled(*this, true);
}
void Rigidbody2D::onDisable() {
    if (native_->core) native_->core->setBodyEnabled(*this, false);
}
void Rigidbody2D::onDestroy() {
    if (native_->core) native_->core->unregisterBody(*this);
}

// ---- settings -----------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = type;
    // Uses native_->body and not live(), so changing a setting neither builds the body nor
    // teleports it.
    if (b2Body* b = native_->body) {
        b->SetType(type == BodyType::Static      ? b2_staticBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_dynamicBody);
        // SetType() recalculates the mass from the fixtures, so the configured mass is applied
        // again.
        native_->core->applyMass(*this);
    }
}

void Rigidbody2D::setMass(float kg) {
    if (!validNumber(kg, 1e-6f, "mass", gameObject())) return;
    mass_ = kg;
    if (native_->body) native_->core->applyMass(*this);
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!validNumber(drag, 0, "linear drag", gameObject())) return;
    linearDrag_ = drag;
    if (b2Body* b = native_->body) b->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!validNumber(drag, 0, "angular drag", gameObject())) return;
    angularDrag_ = drag;
    if (b2Body* b = native_->body) b->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!validNumber(scale, -INFINITY, "gravity scale", gameObject())) return;
    gravityScale_ = scale;
    if (b2Body* b = native_->body) b->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (b2Body* b = native_->body) {
        b->SetFixedRotation(freeze); // resets the mass: put ours back
        native_->core->applyMass(*this);
    }
}

void Rigidbody2D::setMaxSpeed(float unitsPerSecond) {
    if (!validNumber(unitsPerSecond, 0, "speed limit", gameObject())) return;
    maxSpeed_ = unitsPerSecond;
    if (native_->core) native_->core->speedLimitChanged(*this);
}

void Rigidbody2D::setBulletAbove(float unitsPerSecond) {
    if (!validNumber(unitsPerSecond, 0, "bullet speed", gameObject())) return;
    bulletAbove_ = unitsPerSecond;
    if (native_->core) native_->core->speedLimitChanged(*this);
}

void Rigidbody2D::setBullet(bool bullet) {
    isBullet_ = bullet;
    if (b2Body* b = native_->body) b->SetBullet(bullet);
}

// ---- mass ---------------------------------------------------------------------------------------

Vec2 Rigidbody2D::centerOfMass() const {
    BodyNative* n = live();
    return n ? fromB2(n->body->GetLocalCenter()) : Vec2{};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    BodyNative* n = live();
    return n ? fromB2(n->body->GetWorldCenter()) : transform().position().xy();
}

float Rigidbody2D::inertia() const {
    BodyNative* n = live();
    if (!n) return 0;
    b2Body* b = n->body; // Box2D reports it about the body origin
    // Parallel axis theorem: 20 about the origin, with mass 2 and the centre 3 away, leaves 20 - 2
    // * 9 = 2 about the centre.
    return b->GetInertia() - b->GetMass() * b->GetLocalCenter().LengthSquared();
}

// ---- state --------------------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const {
    BodyNative* n = live();
    return n ? fromB2(n->body->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) return refuse("velocity", gameObject());
    // Box2D ignores this on a static body and wakes a sleeping one when the velocity is not zero.
    if (BodyNative* n = live()) n->body->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    BodyNative* n = live();
    return n ? n->body->GetAngularVelocity() * RAD2DEG : 0;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!validNumber(degreesPerSecond, -INFINITY, "angular velocity", gameObject())) return;
    if (BodyNative* n = live()) n->body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

Vec2 Rigidbody2D::getPointVelocity(Vec2 worldPoint) const {
    BodyNative* n = live();
    return n ? fromB2(n->body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{};
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!finite(force)) return refuse("force", gameObject());
    BodyNative* n = live();
    if (!n) return;
    // An impulse of 6 on 2 kg adds 3 u/s at once; a force of 6 is gathered for the step and adds
    // about 0.06 u/s over 0.02 s. Both wake the body, and Box2D ignores both unless it is dynamic.
    if (mode == ForceMode::Impulse)
        n->body->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        n->body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!finite(force) || !finite(worldPoint)) return refuse("force or point", gameObject());
    BodyNative* n = live();
    if (!n) return;
    // The lever arm runs from the centre of mass: a force of (0, 5) applied 2 units to its right
    // also gives a counter-clockwise torque of 10.
    if (mode == ForceMode::Impulse)
        n->body->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else
        n->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!validNumber(torque, -INFINITY, "torque", gameObject())) return;
    BodyNative* n = live();
    if (!n) return;
    if (mode == ForceMode::Impulse)
        n->body->ApplyAngularImpulse(torque, true);
    else
        n->body->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    BodyNative* n = live();
    return n ? fromB2(n->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    BodyNative* n = live();
    return n ? n->body->GetAngle() * RAD2DEG : transform().rotation();
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!finite(p)) return refuse("position", gameObject());
    BodyNative* n = live();
    if (!n) return;
    // live() has already brought over a move made through the transform, so the angle kept here is
    // the current one.
    n->body->SetTransform(toB2(p), n->body->GetAngle());
    // SetTransform() alone would leave a sleeping body asleep at its new place.
    n->body->SetAwake(true);
    transform().setPhysicsPose(p, n->body->GetAngle() * RAD2DEG);
}

void Rigidbody2D::setRotation(float degrees) {
    if (!validNumber(degrees, -INFINITY, "rotation", gameObject())) return;
    BodyNative* n = live();
    if (!n) return;
    n->body->SetTransform(n->body->GetPosition(), degrees * DEG2RAD);
    n->body->SetAwake(true);
    transform().setPhysicsPose(fromB2(n->body->GetPosition()), degrees);
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (!finite(p)) return refuse("position", gameObject());
    BodyNative* n = live();
    if (!n) return;
    // Only records the target. A second call before the step replaces the first; position and
    // angle have separate flags, so both moves can be pending together.
    n->movePos = true;
    n->moveTarget = p;
    n->core->addMover(*this);
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!validNumber(degrees, -INFINITY, "rotation", gameObject())) return;
    BodyNative* n = live();
    if (!n) return;
    n->moveRot = true;
    n->moveAngle = degrees * DEG2RAD;
    n->core->addMover(*this);
}

void Rigidbody2D::sleep() {
    // Box2D also clears the velocities and gathered forces of a body it puts to sleep.
    if (BodyNative* n = live()) n->body->SetAwake(false);
}

bool Rigidbody2D::isSimulated() const {
    // A sleeping body still counts as simulated. The query can build a pending body, and gives
    // false while the core is locked.
    BodyNative* n = live();
    return n && n->body->IsEnabled();
}

} // namespace flail
