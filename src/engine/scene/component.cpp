// Component members: enabling, delayed calls and routines, all kept by the current engine.
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {

// Keeps only the enabled flag here and passes delayed calls and routines to the current engine,
// with this component as their owner, so an engine must exist before those are used.
Transform& Component::transform() const {
    return gameObject_->transform;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the engine looks again; without an object only the flag
    // changes.
    if (gameObject_) Engine::get().refresh(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::scheduleInvoke(const InvokeKey& key, Thunk call, float delay, float rate) {
    if (destroyPending_) return;
    // The due time is absolute game time, and a negative delay counts as zero: -2 asked at 10.0 is
    // due at 10.0. A rate of -1 comes from invoke, the single call.
    Engine::get().invokes_.schedule(this, key, call, Time::timeAsDouble() + std::max(0.0f, delay), rate);
}

void Component::cancelInvokeKey(const InvokeKey& key, bool matchKey) {
    Engine::get().invokes_.cancel(this, key, matchKey);
}

bool Component::isInvokingKey(const InvokeKey& key, bool matchKey) const {
    return Engine::get().invokes_.pending(this, key, matchKey);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // The enabled flag is not tested, so a disabled component on an active object can still start
    // one.
    if (destroyPending_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::warning("startRoutine on an inactive or destroyed component of '" +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' ignored");
        return {};
    }
    return Engine::get().routines_.start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    Engine::get().routines_.stop(handle);
}

} // namespace flail
