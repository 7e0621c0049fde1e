// FixedJoint2D: welds its body to the connected one at their relative pose when first made,
// rigidly or, with a frequency, as a stiff angular spring.
#pragma once

#include "engine/physics/joint2d.h"

namespace flail {

class FixedJoint2D final : public Joint2D {
  public:
    /// Spring frequency in Hz; 0 (default) is rigid. Read when the joint is made.
    float frequency() const { return frequency_; }
    void setFrequency(float hz);

  private:
    void createJoint(JointNative& n) override;
    float frequency_ = 0;
    float dampingRatio_ = 0.7f;
};

} // namespace flail
