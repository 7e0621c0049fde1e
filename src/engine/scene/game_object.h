// GameObject: a named, tagged node of the scene with a transform and the components that give
// it behaviour. The engine owns every game object; game code holds raw pointers within a frame
// and Ref<GameObject> across frames.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace flail {

class Engine;

class GameObject : public Object {
  public:
    /// Creates an active object in the current scene (optionally under `parent`). Main thread.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    /// First active object with this name in the scene, or nullptr.
    static GameObject* find(std::string_view name);
    /// Every active object carrying this tag, in creation order.
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    static GameObject* findWithTag(std::string_view tag);

    ~GameObject() override;

    std::string tag = "Untagged";
    /// The template pool this object goes back to (set by Resources::instantiate), or none.
    void* pool = nullptr;
    /// Counts the times this object was placed from its pool: a late release of an earlier placing
    /// is told apart by it.
    uint32_t poolUse = 0;
    Transform transform{this};

    bool compareTag(std::string_view t) const { return tag == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and its subtree. Deactivation disables the
    /// components (onDisable) and ends the routines they run; delayed calls keep their time.
    void setActive(bool active);
    /// True once destroy() has been asked for (the object lives until the end of the frame).
    bool destroyPending() const {
        for (const GameObject* g = this; g; g = g->transform.parent())
            if (g->destroyPending_) return true;
        return false;
    }

    /// Adds a component; when the object is active its awake() and onEnable() run before this returns.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }

    /// First component of type T (or derived) on this object, or nullptr.
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : transform.children())
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same into a caller's vector (cleared first), so a caller that asks often keeps its storage.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        collectInChildren<T>(out, includeInactive);
    }
    /// This object first, then up the parents.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform.parent())
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Rises with every object the engine makes: the order objects were created.
    uint64_t creationOrder() const { return creationOrder_; }

  private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) // straight into `out`: no list of our own per object
            if (!c->destroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* c : transform.children())
            c->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);
    void refreshHierarchyActive();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    uint64_t creationOrder_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::destroyPending() const {
    return destroyPending_ || (gameObject_ && gameObject_->destroyPending());
}

template <class T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

} // namespace flail
