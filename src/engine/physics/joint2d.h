// Joint2D: the base of the joints that tie bodies into chains and jointed figures. A joint lives
// on the object of one body (its own Rigidbody2D) and ties it to `connectedBody`, or to the world when that
// is none. The anchors are fixed the first time the joint is made (from the poses then); while the component
// is enabled and its object active the joint exists, otherwise it is taken out, and it comes back with those
// first anchors. A joint whose connected body is destroyed stays detached.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>

namespace flail {

struct JointNative;
class PhysicsCore;
class Rigidbody2D;

class Joint2D : public Component {
  public:
    Joint2D();
    ~Joint2D() override;

    /// The other body (none: the world). Setting it (or an anchor) re-makes the joint at the next
    /// step with anchors taken from the poses then.
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    /// Anchor in this object's local space (scaled with it). Default the origin.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 localPoint);
    /// Anchor in the connected body's local space (world space when there is none). Unless set,
    /// it is worked out when the joint is first made so that both anchors meet.
    Vec2 connectedAnchor() const { return connectedAnchor_; }

    /// This object's body (the Rigidbody2D beside the joint), or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the joint exists in the world.
    bool isAttached() const;

  protected:
    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;
    /// Subclasses call this when a setting needs the joint re-made.
    void markRebuild();
    JointNative* native() const { return native_.get(); }

  private:
    friend class PhysicsCore;
    /// Makes the native joint from the frame in `n` (bodies, local anchors, reference angle).
    virtual void createJoint(JointNative& n) = 0;

    Ref<Rigidbody2D> connectedBody_;
    bool connectedSet_ = false;
    bool enableCollision_ = false;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    std::unique_ptr<JointNative> native_;
};

} // namespace flail
