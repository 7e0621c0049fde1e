// Component: the base of every piece of behaviour in a scene, and the one place the life cycle
// is written down. Only the engine calls the hooks, in this order:
//
//   awake()        once, when the component exists on an active object (at addComponent, or when
//                  the object first becomes active); before any other hook.
//   onEnable()     each time it becomes enabled and its object active in the hierarchy.
//   start()        once, at the next safe point of the frame (never in the call stack that created
//                  the component), before its first fixedUpdate() or update(); only while enabled.
//   fixedUpdate()  every physics step (0.02 s of game time), before the physics step.
//   onCollisionEnter(c)  after the physics step in which one of its object's colliders began
//                  touching another; both sides get it once.
//   update()       every frame; then due delayed calls and routines run; then lateUpdate().
//   onDisable()    when it stops being enabled-and-active (also before destruction).
//   onDestroy()    once, at the end of the frame in which destroy() took effect, if it was awoken.
//   onApplicationPause(p)  when the app goes to (true) or returns from (false) the background.
//
// Disabled components and components of inactive objects get no fixedUpdate/update/lateUpdate and
// no collision calls.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace flail {

class GameObject;
class Transform;
struct Collision;

/// Identifies a delayed call by the member function it calls.
struct InvokeKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    const void* type = nullptr; // distinguishes classes whose pointers could share a bit pattern
    bool operator==(const InvokeKey& o) const {
        return type == o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
    }
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component (onEnable/onDisable follow at once when they apply).
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once destroy() was asked for this component or its object (it lives until the frame ends).
    bool destroyPending() const;

    template <class T> T* getComponent() const;

    // Delayed calls, in game time (they stand still while the time scale is 0). They run after
    // update(); they stop when this component is destroyed.

    /// Calls `op` on this component after `delaySeconds` of game time.
    template <class T> void invoke(void (T::*op)(), float delaySeconds) {
        scheduleInvoke(keyOf(op), &thunk<T>, delaySeconds, -1);
    }
    /// Calls `op` after `delaySeconds`, then every `rateSeconds`.
    template <class T> void invokeRepeating(void (T::*op)(), float delaySeconds, float rateSeconds) {
        scheduleInvoke(keyOf(op), &thunk<T>, delaySeconds, rateSeconds);
    }
    /// Cancels every pending call of `op` on this component; others stay.
    template <class T> void cancelInvoke(void (T::*op)()) { cancelInvokeKey(keyOf(op), true); }
    /// Cancels every pending delayed call of this component.
    void cancelInvoke() { cancelInvokeKey({}, false); }
    template <class T> bool isInvoking(void (T::*op)()) const { return isInvokingKey(keyOf(op), true); }
    bool isInvoking() const { return isInvokingKey({}, false); }

    // Routines: coroutines that run across frames, owned by this component. Starting one runs it
    // at once up to its first co_await. They end when the object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);

    /// The registry the engine lists this kind in while it is live; nullptr for most kinds.
    virtual const RegistryTag* registryTag() const { return nullptr; }
    /// Rises with every component the engine takes in: the order components were added.
    uint64_t creationOrder() const { return creationOrder_; }

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame hooks: a kind that leaves one as it is marks itself the first time it runs,
    // and the engine calls it no more.
    virtual void fixedUpdate() { emptyHooks_ |= NO_FIXED_UPDATE; }
    virtual void update() { emptyHooks_ |= NO_UPDATE; }
    virtual void lateUpdate() { emptyHooks_ |= NO_LATE_UPDATE; }
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool) {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class PhysicsCore; // delivers onCollisionEnter after the step
    using Thunk = void (*)(Component*, const InvokeKey&);

    template <class T> static InvokeKey keyOf(void (T::*op)()) {
        static_assert(std::is_base_of_v<Component, T>, "delayed calls name a component's operation");
        static_assert(sizeof(op) <= sizeof(InvokeKey::bytes), "member pointer too large");
        static const char typeTag = 0;
        InvokeKey k;
        std::memcpy(k.bytes, &op, sizeof(op));
        k.type = &typeTag;
        return k;
    }
    template <class T> static void thunk(Component* c, const InvokeKey& k) {
        void (T::*op)();
        std::memcpy(&op, k.bytes, sizeof(op));
        (static_cast<T*>(c)->*op)();
    }
    void scheduleInvoke(const InvokeKey& key, Thunk call, float delay, float rate);
    void cancelInvokeKey(const InvokeKey& key, bool matchKey);
    bool isInvokingKey(const InvokeKey& key, bool matchKey) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable called, onDisable not yet
    static constexpr uint8_t NO_FIXED_UPDATE = 1, NO_UPDATE = 2, NO_LATE_UPDATE = 4;
    uint8_t emptyHooks_ = 0; // the per-frame hooks this kind does not override
    bool destroyPending_ = false;
    bool destroyed_ = false; // onDestroy ran
    int listIndex_ = -1;     // slot in the engine's update list, -1 until it joins
    uint64_t creationOrder_ = 0;
};

} // namespace flail

#include "engine/scene/game_object.h"
