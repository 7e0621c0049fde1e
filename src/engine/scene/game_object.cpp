// GameObject members: creation and lookup go through the current engine, which owns every object.
#include "engine/scene/game_object.h"

#include "engine/scene/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace flail {

// Lookups scan the engine's object list in creation order, passing over slots emptied by
// destruction, inactive objects and those waiting to be destroyed, while attaching a component or
// switching an object on or off ends in the engine, which runs the component hooks from there.
GameObject* GameObject::create(std::string name, GameObject* parent) {
    return Engine::get().createObject(std::move(name), parent);
}

GameObject* GameObject::find(std::string_view name) {
    for (auto& go : Engine::get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->name == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : Engine::get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == tag) out.push_back(go.get());
    return out;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (auto& go : Engine::get().objects_)
        if (go && go->activeInHierarchy_ && !go->destroyPending_ && go->tag == tag) return go.get();
    return nullptr;
}

GameObject::GameObject(std::string n) {
    name = std::move(n);
}
GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer and ownership must be set first: registerComponent reads gameObject_
    // through refresh and may call awake and onEnable before it returns.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::get().registerComponent(c);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActive();
}

void GameObject::refreshHierarchyActive() {
    GameObject* p = transform.parent();
    // An object switched on under an inactive parent still gets false here, so setHierarchyActive
    // sees no change and runs no hooks.
    bool should = activeSelf_ && (!p || p->activeInHierarchy_);
    if (Engine* e = Engine::current())
        e->setHierarchyActive(this, should);
    else
        activeInHierarchy_ = should;
}

} // namespace flail
