// HingeJoint2D: a pin between its body and the connected one at the anchor, with optional angle
// limits. The joint angle is this body's rotation relative to the connected body, from
// the relative pose when the joint was first made, counter-clockwise, in degrees.
#pragma once

#include "engine/physics/joint2d.h"

namespace flail {

class HingeJoint2D final : public Joint2D {
  public:
    /// Limits, degrees, lower <= upper (swapped with a warning otherwise). Live.
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    /// Current joint angle (degrees); 0 while detached.
    float jointAngle() const;

  private:
    void createJoint(JointNative& n) override;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
};

} // namespace flail
