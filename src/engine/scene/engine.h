// Engine: owns the scene's game objects, the time, the physics world, delayed calls and
// routines, and runs one frame in a fixed order. One Engine exists at a time (the app makes one;
// each test makes its own through the harness).
//
// The frame, in order (Engine::frame):
//   1. platform events (hooks: touches, keys, window, app pause/resume)
//   2. UI pointer events (hooks)
//   3. start() for components that have not started
//   4. fixed steps for the game time that passed (at most 0.1 s a frame, so at most 5 steps):
//      fixedUpdate, physics step, contact callbacks
//   5. update, then due delayed calls, delayed destructions and routines, then lateUpdate
//   6. render (hooks)
//   7. end of frame: routines waiting for it, destructions, a requested scene load
//
// No structural change happens mid-traversal: components added during a pass join at the next
// safe point, destructions and scene loads wait for step 7.
#pragma once

#include "engine/scene/frame_hooks.h"
#include "engine/scene/game_object.h"
#include "engine/scene/invoke.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class PhysicsWorld;

struct EngineConfig {
    Clock* clock = nullptr; // nullptr: a real clock owned by the engine
    uint32_t seed = 0;      // Random seed; 0 leaves it time-based
    bool headless = true;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine. Only valid while one exists.
    static Engine& get();
    static Engine* current();

    /// Runs one frame (see the order above). Main thread only; not re-entrant.
    void frame();

    const EngineConfig& config() const { return config_; }
    PhysicsWorld& physics() { return *physics_; }
    InvokeScheduler& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }

    /// Destroys `object` (with its subtree) at the end of the frame, or after `delay` seconds of
    /// game time. onDestroy runs then. Safe to call more than once.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    /// Hands a pooled object back to its pool (Resources::release) after `delay` seconds of game
    /// time, unless it went back and was placed again in the meantime (that copy lives on).
    void releaseLater(GameObject* object, float delay);
    /// Takes a pooled object out of play: deactivated, its delayed calls and delayed
    /// destructions dropped, as if it had been destroyed. Resources::release uses it.
    void park(GameObject* object);
    /// Makes every component of `object`'s tree start() again when it is next active, as a fresh
    /// copy would (awake does not run again). For a parked copy before it is placed again.
    void rewind(GameObject* object);
    /// Starts the fixed steps' grid afresh: the game time still owed to a step is dropped, so the
    /// next step falls a whole step of game time from now, and the steps' clock reads the frames'
    /// game time again. A battle calls it as it is built, so its steps (and the delayed calls they
    /// make) fall alike however the frames before it fell.
    void alignFixedSteps() {
        fixedAccumulator_ = 0;
        Time::alignFixedTime();
    }
    /// Keeps `object` (a root) alive across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    /// Asks for `name` to replace the current scene at the end of this frame (at once when called
    /// outside a frame). An unknown name logs an error and keeps the current scene; returns false.
    bool loadScene(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }

    /// Tells every live component that the app went to (true) or came back from (false) the
    /// background, then the pause listeners (services such as the settings store). Main thread,
    /// or the platform's event filter while the main thread is blocked in event polling.
    void broadcastApplicationPause(bool paused);
    /// Registers a service to be told of background/foreground changes (for the engine's lifetime).
    void addPauseListener(std::function<void(bool)> listener) {
        pauseListeners_.push_back(std::move(listener));
    }

    void addHooks(FrameHooks* hooks);
    void removeHooks(FrameHooks* hooks);

    /// Every live game object, in creation order (destroyed ones are gone after step 7).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// First live component of type T on an active object (including ones added this frame).
    template <class T> T* findObjectOfType() const {
        for (const auto* list : {&components_, &added_})
            for (Component* c : *list)
                if (c && !c->destroyPending_ && c->gameObject()->activeInHierarchy())
                    if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    /// The same into `out` (cleared first): a caller that keeps the vector allocates nothing.
    template <class T> void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (const auto* list : {&components_, &added_})
            for (Component* c : *list)
                if (c && !c->destroyPending_ && c->gameObject()->activeInHierarchy())
                    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }

    /// The live components listed under `tag` (see ComponentRegistry); an empty list when none
    /// has been live yet.
    const ComponentRegistry& registry(const RegistryTag& tag) const;

  private:
    friend class GameObject;
    friend class Component;

    GameObject* createObject(std::string name, GameObject* parent);
    void registerComponent(Component* c);
    void refresh(Component* c);
    void setHierarchyActive(GameObject* go, bool active);
    void mergeAdded();
    void runStarts();
    void runDelayedDestroys();
    void processDestroys();
    void destroyNow(GameObject* go);
    void unlist(Component* c);
    void destroyComponentNow(Component* c);
    void performSceneLoad();
    void compact();
    ComponentRegistry& registryFor(const RegistryTag& tag);

    EngineConfig config_;
    std::unique_ptr<Clock> ownedClock_;
    std::unique_ptr<PhysicsWorld> physics_;
    InvokeScheduler invokes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // update order; nullptr once removed
    std::vector<Component*> added_;
    std::vector<Component*> startQueue_;
    struct DelayedDestroy {
        ObjectId id;
        GameObject* object;
        Component* component;
        double due;
        uint32_t poolUse = 0; // a release: the placing it belongs to
        bool release = false;
    };
    static constexpr size_t DELAYED_DESTROYS_RESERVED = 1024;
    static constexpr size_t START_QUEUE_RESERVED = 1024;
    static constexpr size_t DESTROY_QUEUE_RESERVED = 256;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // Working lists kept between frames so their storage is reused.
    std::vector<Component*> startScratch_;
    std::vector<Component*> componentScratch_;
    std::vector<GameObject*> objectScratch_;
    std::vector<ObjectId> idScratch_;
    std::vector<DelayedDestroy> dueScratch_;
    std::vector<FrameHooks*> hooks_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::string sceneName_;
    std::string pendingScene_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool needsCompact_ = false;
    bool inDestroys_ = false;
    uint64_t nextCreationOrder_ = 0;
    // A handful of kinds: a flat list beats a map.
    std::vector<std::pair<const RegistryTag*, std::unique_ptr<ComponentRegistry>>> registries_;
};

/// Shorthands for game code.
inline void destroy(GameObject* object, float delay = 0) {
    Engine::get().destroy(object, delay);
}
inline void destroy(Component* component, float delay = 0) {
    Engine::get().destroy(component, delay);
}
inline void dontDestroyOnLoad(GameObject* object) {
    Engine::get().dontDestroyOnLoad(object);
}

} // namespace flail
