// Small builders and a contact recorder shared by the physics tests.
#pragma once

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

#include <functional>
#include <string>
#include <vector>

namespace flail::test {

/// Remembers every collision it hears, and whether the world was stepping at the time.
class ContactRecorder : public Component {
  public:
    std::vector<Collision> hits;
    std::vector<bool> duringStep;
    std::vector<Vec2> transformAtHit; // its object's position when the call came
    std::function<void(ContactRecorder&, const Collision&)> onHit;

  protected:
    void onCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        duringStep.push_back(Engine::get().physics().isStepping());
        transformAtHit.push_back(transform().position().xy());
        if (onHit) onHit(*this, c);
    }
};

inline GameObject* makeBall(const std::string& name, Vec2 pos, float radius = 0.5f, Vec2 velocity = {},
                            GameObject* parent = nullptr) {
    GameObject* go = GameObject::create(name, parent);
    go->transform.setPosition(pos);
    auto* rb = go->addComponent<Rigidbody2D>();
    go->addComponent<CircleCollider2D>()->setRadius(radius);
    if (velocity.sqrMagnitude() > 0) rb->setVelocity(velocity);
    return go;
}

inline GameObject* makeWall(const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::create(name);
    go->transform.setPosition(pos);
    go->addComponent<BoxCollider2D>()->setSize(size);
    return go;
}

inline Rigidbody2D* bodyOf(GameObject* go) {
    return go->getComponent<Rigidbody2D>();
}

} // namespace flail::test
