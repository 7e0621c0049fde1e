// HingeJoint2D: a Box2D revolute joint. Limits and motor settings reach a live joint at once.
#include "engine/physics/hinge_joint2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <utility>

namespace flail {
namespace {

b2RevoluteJoint* revolute(JointNative* n) {
    return n ? static_cast<b2RevoluteJoint*>(n->joint) : nullptr;
}

} // namespace

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (auto* j = revolute(native())) j->EnableLimit(use);
}

void HingeJoint2D::setLimits(float lower, float upper) {
    if (!std::isfinite(lower) || !std::isfinite(upper)) {
        Log::warning("HingeJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': limits refused (not a number)");
        return;
    }
    if (lower > upper) {
        Log::warning("HingeJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': limits " + std::to_string(lower) + " > " + std::to_string(upper) + ", swapped");
        std::swap(lower, upper);
    }
    lowerAngle_ = lower;
    upperAngle_ = upper;
    if (auto* j = revolute(native())) j->SetLimits(lower * DEG2RAD, upper * DEG2RAD);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (auto* j = revolute(native())) j->EnableMotor(use);
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    motorSpeed_ = degreesPerSecond;
    if (auto* j = revolute(native())) j->SetMotorSpeed(degreesPerSecond * DEG2RAD);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    if (!std::isfinite(torque) || torque < 0) {
        Log::warning("HingeJoint2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': motor torque " + std::to_string(torque) + " refused");
        return;
    }
    maxMotorTorque_ = torque;
    if (auto* j = revolute(native())) j->SetMaxMotorTorque(torque);
}

float HingeJoint2D::jointAngle() const {
    auto* j = revolute(native());
    return j ? j->GetJointAngle() * RAD2DEG : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = revolute(native());
    return j ? j->GetJointSpeed() * RAD2DEG : 0.0f;
}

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
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * DEG2RAD;
    def.maxMotorTorque = maxMotorTorque_;
    n.joint = n.world->CreateJoint(&def);
}

} // namespace flail
