// The frame and the object life cycle. Read engine.h and component.h for the contract.
#include "engine/scene/engine.h"

#include "engine/base/log.h"
#include "engine/base/misuse.h"
#include "engine/base/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace flail {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config) {
    FLAIL_EXPECT(!g_current, "a second Engine was created while one is alive");
    g_current = this;
    if (!config_.clock) {
        ownedClock_ = std::make_unique<RealClock>();
        config_.clock = ownedClock_.get();
    }
    Time::reset(config_.clock);
    Random::seed(config_.seed);
    physics_ = std::make_unique<PhysicsWorld>();
    // A busy fight hands hundreds of effects back on timers; room for them up front keeps a
    // burst of hits from growing the lists inside a step.
    delayedDestroys_.reserve(DELAYED_DESTROYS_RESERVED);
    dueScratch_.reserve(DELAYED_DESTROYS_RESERVED);
    // A pooled rag-doll placed again starts every one of its components in the next frame.
    startQueue_.reserve(START_QUEUE_RESERVED);
    startScratch_.reserve(START_QUEUE_RESERVED); // the two trade places every frame
    added_.reserve(START_QUEUE_RESERVED);
    // Destructions at the end of a frame (a rag-doll's parts, a burst's pieces): the queues and
    // the scratch lists they trade places with.
    destroyQueue_.reserve(DESTROY_QUEUE_RESERVED);
    objectScratch_.reserve(DESTROY_QUEUE_RESERVED);
    idScratch_.reserve(DESTROY_QUEUE_RESERVED);
    componentDestroyQueue_.reserve(DESTROY_QUEUE_RESERVED);
    componentScratch_.reserve(DESTROY_QUEUE_RESERVED);
}

Engine::~Engine() {
    // Everything goes, persistent objects too, with the usual onDisable/onDestroy.
    routines_.stopAll();
    for (auto& go : objects_)
        if (!go->transform.parent()) destroyQueue_.push_back(go.get());
    processDestroys();
    compact();
    invokes_.clear();
    objects_.clear();
    physics_.reset();
    Time::reset(nullptr);
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::get() {
    FLAIL_EXPECT(g_current,
                 "Engine::get() with no engine alive (make an Engine first, or use Engine::current())");
    return *g_current;
}
Engine* Engine::current() {
    return g_current;
}

void Engine::addHooks(FrameHooks* hooks) {
    if (std::find(hooks_.begin(), hooks_.end(), hooks) == hooks_.end()) hooks_.push_back(hooks);
}
void Engine::removeHooks(FrameHooks* hooks) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hooks), hooks_.end());
}

ComponentRegistry& Engine::registryFor(const RegistryTag& tag) {
    for (auto& [t, r] : registries_)
        if (t == &tag) return *r;
    registries_.emplace_back(&tag, std::make_unique<ComponentRegistry>());
    return *registries_.back().second;
}

const ComponentRegistry& Engine::registry(const RegistryTag& tag) const {
    for (const auto& [t, r] : registries_)
        if (t == &tag) return *r;
    static const ComponentRegistry none;
    return none;
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::frame() {
    if (inFrame_) {
        Log::error("Engine::frame called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    Time::beginFrame();

    for (size_t i = 0; i < hooks_.size(); ++i)
        hooks_[i]->pollEvents(*this); // 1
    for (size_t i = 0; i < hooks_.size(); ++i)
        hooks_[i]->dispatchPointer(*this); // 2
    // A pause (or any new scale) pressed just now already governs this frame's steps.
    double gameDelta = Time::applyScale();

    mergeAdded(); // 3
    runStarts();

    // 4. Fixed steps. The accumulator lives here so a frame never owes more than 0.1 s.
    fixedAccumulator_ += gameDelta;
    while (fixedAccumulator_ >= Time::FIXED_DELTA_TIME - 1e-7) {
        fixedAccumulator_ -= Time::FIXED_DELTA_TIME;
        mergeAdded();
        runStarts();
        Time::beginFixedStep();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_ && !c->destroyPending_ &&
                !(c->emptyHooks_ & Component::NO_FIXED_UPDATE))
                c->fixedUpdate();
        }
        physics_->step(Time::FIXED_DELTA_TIME);
        physics_->deliverContacts();
        Time::endFixedStep();
    }

    // 5. update, delayed calls and routines, lateUpdate.
    mergeAdded();
    runStarts();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_ && !c->destroyPending_ && !(c->emptyHooks_ & Component::NO_UPDATE))
            c->update();
    }
    invokes_.runDue(Time::timeAsDouble());
    runDelayedDestroys();
    routines_.resumeDue(false);
    mergeAdded();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_ && !c->destroyPending_ &&
            !(c->emptyHooks_ & Component::NO_LATE_UPDATE))
            c->lateUpdate();
    }

    for (size_t i = 0; i < hooks_.size(); ++i)
        hooks_[i]->render(*this); // 6

    routines_.resumeDue(true); // 7
    processDestroys();
    if (!pendingScene_.empty()) performSceneLoad();
    compact();
    for (size_t i = 0; i < hooks_.size(); ++i)
        hooks_[i]->endFrame(*this);
    inFrame_ = false;
}

void Engine::mergeAdded() {
    if (added_.empty()) return;
    // A component may have been destroyed before it ever joined.
    for (Component* c : added_) {
        if (!c) continue;
        c->listIndex_ = static_cast<int>(components_.size());
        components_.push_back(c);
    }
    added_.clear();
}

void Engine::runStarts() {
    if (startQueue_.empty()) return;
    // start() may add components (queued for the next safe point) but never reenters this loop.
    // Both lists keep their storage, so a steady frame allocates nothing here.
    std::vector<Component*>& queue = startScratch_;
    queue.clear();
    queue.swap(startQueue_);
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c || c->started_ || c->destroyPending_) continue;
        if (!c->live_) continue; // refresh() queues it again once it is enabled and active
        c->started_ = true;
        c->start();
    }
    queue.clear();
}

// ---- objects and components ------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->creationOrder_ = ++nextCreationOrder_;
    objects_.push_back(std::move(go));
    if (parent) raw->transform.setParent(parent, false);
    return raw;
}

void Engine::registerComponent(Component* c) {
    c->creationOrder_ = ++nextCreationOrder_;
    if (const RegistryTag* tag = c->registryTag()) registryFor(*tag).joined();
    added_.push_back(c);
    startQueue_.push_back(c);
    refresh(c);
}

void Engine::refresh(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_) return;
    if (go->activeInHierarchy() && !c->awoken_ && !c->destroyPending_) {
        c->awoken_ = true;
        c->awake();
    }
    bool live = c->enabled_ && go->activeInHierarchy() && !c->destroyPending_ && c->awoken_;
    if (live && !c->live_) {
        c->live_ = true;
        if (const RegistryTag* tag = c->registryTag()) registryFor(*tag).add(c);
        c->onEnable();
        if (!c->started_ && std::find(startQueue_.begin(), startQueue_.end(), c) == startQueue_.end())
            startQueue_.push_back(c);
    } else if (!live && c->live_) {
        c->live_ = false;
        if (const RegistryTag* tag = c->registryTag()) registryFor(*tag).remove(c);
        c->onDisable();
    }
}

void Engine::setHierarchyActive(GameObject* go, bool active) {
    if (go->activeInHierarchy_ == active) return;
    go->activeInHierarchy_ = active;
    // By index, not by iterator: hooks may add components (or children) as we go.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        refresh(c);
        if (!active) routines_.stopOwner(c);
    }
    const std::vector<GameObject*>& children = go->transform.children();
    for (size_t i = 0; i < children.size(); ++i)
        setHierarchyActive(children[i], active && children[i]->activeSelf_);
}

void Engine::destroy(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object->id(), object, nullptr, Time::timeAsDouble() + delay});
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::destroy(Component* component, float delay) {
    if (!component || component->destroyPending_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({component->id(), nullptr, component, Time::timeAsDouble() + delay});
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::releaseLater(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    delayedDestroys_.push_back(
        {object->id(), object, nullptr, Time::timeAsDouble() + delay, object->poolUse, true});
}

void Engine::runDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    double now = Time::timeAsDouble();
    // Split in place, order kept: the ones not yet due stay, the due ones go to the scratch list
    // (both keep their storage, so a frame allocates nothing here).
    std::vector<DelayedDestroy>& due = dueScratch_;
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].due > now + 1e-6)
            delayedDestroys_[kept++] = delayedDestroys_[i];
        else
            due.push_back(delayedDestroys_[i]);
    }
    delayedDestroys_.resize(kept);
    for (const DelayedDestroy& d : due) {
        if (!ObjectRegistry::alive(d.id)) continue;
        if (d.release) {
            if (d.object->poolUse == d.poolUse) Resources::release(d.object);
        } else if (d.object) {
            destroy(d.object, 0);
        } else {
            destroy(d.component, 0);
        }
    }
    due.clear();
}

namespace {
bool inTree(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->transform.parent())
        if (g == root) return true;
    return false;
}
template <class F> void eachComponent(GameObject* go, F&& f) {
    for (const auto& c : go->components())
        f(c.get());
    for (GameObject* child : go->transform.children())
        eachComponent(child, f);
}
} // namespace

void Engine::park(GameObject* object) {
    if (!object) return;
    object->setActive(false);
    eachComponent(object, [this](Component* c) { invokes_.dropOwner(c); });
    std::erase_if(delayedDestroys_, [object](const DelayedDestroy& d) {
        return ObjectRegistry::alive(d.id) && inTree(d.object ? d.object : d.component->gameObject(), object);
    });
}

void Engine::rewind(GameObject* object) {
    if (!object) return;
    eachComponent(object, [](Component* c) { c->started_ = false; });
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform.parent()) {
        Log::warning("dontDestroyOnLoad works on root objects only: '" + object->name + "'");
        return;
    }
    object->persistent_ = true;
}

void Engine::processDestroys() {
    // onDestroy may destroy more: loop until both queues are empty.
    const bool nested = inDestroys_;
    inDestroys_ = true;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The scratch lists swap with the queues and keep their storage: no allocation a frame.
        // A scene load from an onDestroy outside a frame comes back in here: it gets its own.
        std::vector<Component*> nestedComps;
        std::vector<GameObject*> nestedObjs;
        std::vector<ObjectId> nestedIds;
        std::vector<Component*>& comps = nested ? nestedComps : componentScratch_;
        comps.clear();
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps)
            destroyComponentNow(c);
        comps.clear();
        std::vector<GameObject*>& objs = nested ? nestedObjs : objectScratch_;
        objs.clear();
        objs.swap(destroyQueue_);
        // Ids are read while every queued object still lives: destroying one can free another
        // that is queued too (a child after its parent, a root queued again at shut-down).
        std::vector<ObjectId>& ids = nested ? nestedIds : idScratch_;
        ids.clear();
        for (GameObject* go : objs)
            ids.push_back(go->id());
        for (size_t i = 0; i < objs.size(); ++i)
            if (ObjectRegistry::alive(ids[i])) destroyNow(objs[i]);
        objs.clear();
        ids.clear();
    }
    inDestroys_ = nested;
}

void Engine::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->destroyPending_ = true;
    refresh(c); // onDisable
    routines_.stopOwner(c);
    invokes_.dropOwner(c);
    c->destroyed_ = true;
    if (c->awoken_) c->onDestroy();
    GameObject* go = c->gameObject_;
    unlist(c);
    auto& owned = go->components_;
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == c) {
            owned.erase(it); // deletes the component
            break;
        }
    }
    needsCompact_ = true;
}

void Engine::unlist(Component* c) {
    if (const RegistryTag* tag = c->registryTag()) registryFor(*tag).left();
    // The update list is long: clear the slot by index. The other two lists are short-lived.
    if (c->listIndex_ >= 0 && static_cast<size_t>(c->listIndex_) < components_.size() &&
        components_[static_cast<size_t>(c->listIndex_)] == c)
        components_[static_cast<size_t>(c->listIndex_)] = nullptr;
    std::replace(added_.begin(), added_.end(), c, static_cast<Component*>(nullptr));
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
}

void Engine::destroyNow(GameObject* go) {
    go->destroyPending_ = true;
    // Children first, so a parent's onDestroy still sees a consistent (empty) subtree. Each one
    // leaves the list as it goes, so the list is read in place rather than copied.
    while (!go->transform.children().empty())
        destroyNow(go->transform.children().front());
    // By index: an onDestroy may add a component to this object, which then goes too.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->destroyed_) {
            c->destroyPending_ = true;
            refresh(c);
            routines_.stopOwner(c);
            invokes_.dropOwner(c);
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
        }
    }
    for (auto& c : go->components_)
        unlist(c.get());
    go->components_.clear();
    go->transform.detachFromParent();
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](const auto& p) { return p.get() == go; });
    if (it != objects_.end()) it->reset(); // frees the object; its id now reads as none
    needsCompact_ = true;
}

void Engine::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->listIndex_ = static_cast<int>(i);
    added_.erase(std::remove(added_.begin(), added_.end(), nullptr), added_.end());
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Engine::broadcastApplicationPause(bool paused) {
    std::vector<Component*> comps(components_.begin(), components_.end());
    for (Component* c : added_)
        comps.push_back(c);
    std::vector<ObjectId> ids;
    for (Component* c : comps)
        ids.push_back(c ? c->id() : ObjectId{});
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i] && ObjectRegistry::alive(ids[i]) && comps[i]->live_ && !comps[i]->destroyPending_)
            comps[i]->onApplicationPause(paused);
    for (auto& listener : pauseListeners_)
        listener(paused);
}

// ---- scenes -----------------------------------------------------------------------------------

bool Engine::loadScene(std::string_view name) {
    if (!SceneRegistry::has(name)) {
        Log::error("loadScene: no scene named '" + std::string(name) + "'; staying in '" + sceneName_ + "'");
        return false;
    }
    pendingScene_ = std::string(name);
    if (!inFrame_) performSceneLoad();
    return true;
}

void Engine::performSceneLoad() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    const SceneRegistry::Builder* build = SceneRegistry::find(name);
    if (!build) return;
    for (auto& go : objects_)
        if (go && !go->transform.parent() && !go->persistent_) {
            go->destroyPending_ = true;
            destroyQueue_.push_back(go.get());
        }
    // A delayed destruction of a scene object is moot now; keep those of persistent ones.
    processDestroys();
    compact();
    sceneName_ = name;
    Log::info("scene '" + name + "' loaded");
    (*build)();
    SceneRegistry::afterBuild(sceneName_);
}

} // namespace flail
