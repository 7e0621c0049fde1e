// HingeJoint2D: a Box2D revolute joint. Limit settings reach a live joint at once.
#include "engine/physics/hinge_joint2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <utility>

namespace flail {
namespace {

b2RevoluteJoint* revolute(JointNative* n) {
    // The cast needs no type check because createJoint below only ever stores a revolute joint
    // here. A null joint stays null, so callers need one test for both cases.
    return n ? static_cast<b2RevoluteJoint*>(n->joint) : nullptr;
}

} // namespace

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (auto* j = revolute(native())) j->EnableLimit(use);
}

void HingeJoint2D::setLimits(float lower, float upper) {
    // This must precede the ordering test, since comparisons with NaN are false and would let it
    // through.
    if (!std::isfinite(lower) || !std::isfinite(upper)) {
        Log::warning("HingeJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': limits refused (not a number)");
        return;
    }
    if (lower > upper) {
        Log::warning("HingeJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': limits " + std::to_string(lower) + " > " + std::to_string(upper) + ", swapped");
        // Box2D asserts lower <= upper, so (30, -45) is kept as -45 to 30.
        std::swap(lower, upper);
    }
    lowerAngle_ = lower;
    upperAngle_ = upper;
    if (auto* j = revolute(native())) j->SetLimits(lower * DEG2RAD, upper * DEG2RAD);
}

float HingeJoint2D::jointAngle() const {
    auto* j = revolute(native());
    // Box2D gives own angle minus connected angle minus reference: 60, 20 and 10 degrees give 30.
    // It is not wrapped at a full turn.
    return j ? j->GetJointAngle() * RAD2DEG : 0.0f;
}

// PhysicsCore::createJoint fills the frame in n first, with the connected body or the ground as A
// and this object's body as B, and afterwards tags n.joint with this component.
void HingeJoint2D::createJoint(JointNative& n) {
    b2RevoluteJointDef def;
    def.bodyA = n.bodyA;
    def.bodyB = n.bodyB;
    def.localAnchorA = n.localAnchorA;
    def.localAnchorB = n.localAnchorB;
    def.referenceAngle = n.referenceAngle;
    def.collideConnected = n.collideConnected;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * DEG2RAD;
    def.upperAngle = upperAngle_ * DEG2RAD;
    n.joint = n.world->CreateJoint(&def);
}

} // namespace flail
