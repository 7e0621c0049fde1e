// FixedJoint2D: a Box2D weld joint; with a frequency its angular stiffness comes from the two
// bodies' inertia at the time it is made.
#include "engine/physics/fixed_joint2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace flail {

void FixedJoint2D::setFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) {
        Log::warning("FixedJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': frequency " + std::to_string(hz) + " refused");
        return;
    }
    frequency_ = hz;
    markRebuild();
}

void FixedJoint2D::createJoint(JointNative& n) {
    b2WeldJointDef def;
    def.bodyA = n.bodyA;
    def.bodyB = n.bodyB;
    def.localAnchorA = n.localAnchorA;
    def.localAnchorB = n.localAnchorB;
    def.referenceAngle = n.referenceAngle;
    def.collideConnected = n.collideConnected;
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, n.bodyA, n.bodyB);
    n.joint = n.world->CreateJoint(&def);
}

} // namespace flail
