// Joint2D: the settings shared by every joint and the life cycle that makes and takes out the
// native joint; the frame of the joint is worked out by PhysicsCore, the kind by the subclass.
#include "engine/physics/joint2d.h"

#include "engine/base/log.h"
#include "engine/physics/physics_core.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <cmath>

namespace flail {

Joint2D::Joint2D() : native_(std::make_unique<JointNative>()) {}

Joint2D::~Joint2D() {
    if (native_->registered && native_->core) native_->core->unregisterJoint(*this);
}

void Joint2D::awake() {
    if (PhysicsCore* core = PhysicsCore::current()) core->registerJoint(*this);
}
void Joint2D::onEnable() {
    if (native_->core) native_->core->jointEnabled(*this, true);
}
void Joint2D::onDisable() {
    if (native_->core) native_->core->jointEnabled(*this, false);
}
void Joint2D::onDestroy() {
    if (native_->core) native_->core->unregisterJoint(*this);
}

void Joint2D::markRebuild() {
    native_->needsRebuild = true;
    if (native_->core) native_->core->markDirty();
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedSet_ = body != nullptr;
    native_->anchorsReady = false;
    native_->warned = false;
    markRebuild();
}

void Joint2D::setAnchor(Vec2 localPoint) {
    if (!std::isfinite(localPoint.x) || !std::isfinite(localPoint.y)) {
        Log::warning("joint on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': anchor refused");
        return;
    }
    anchor_ = localPoint;
    native_->anchorsReady = false;
    markRebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    for (const auto& c : gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->native_->registered) return rb;
    return nullptr;
}

bool Joint2D::isAttached() const {
    return native_->joint != nullptr;
}

} // namespace flail
