// Putting a parked fighter back into its template state.
#include "content/fighters/fighter_recycler.h"

#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace flail {
namespace {

// Saves the state of a fighter's object tree and later writes it back onto a parked copy.
// capture() walks the tree through note() and fills the three lists and the settings; reset() lets
// restore() run only after matches() has agreed. That check uses countTree() to compare the tree's
// size with the lists, so note() and countTree() must visit the same objects and components.
void countTree(const GameObject* go, size_t& objects, size_t& components) {
    ++objects;
    components += go->components().size();
    for (const GameObject* child : go->transform.children())
        countTree(child, objects, components);
}

// f runs inside the loops over components and children, so it must not add or remove either.
template <class F> void eachComponent(GameObject* go, F&& f) {
    for (const auto& c : go->components())
        f(c.get());
    for (GameObject* child : go->transform.children())
        eachComponent(child, f);
}

} // namespace

// Each object adds one node and each component one part, sprites included, so the list sizes equal
// what countTree() finds in an unchanged tree. Sprites add a look on top of their part.
void FighterRecycler::note(GameObject* go) {
    nodes_.push_back({go, go->transform.localPosition(), go->transform.localScale(),
                      go->transform.localRotation(), go->tag, go->activeSelf()});
    for (const auto& c : go->components()) {
        parts_.push_back({c.get(), c->enabled()});
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()))
            looks_.push_back({r, r->sharedMaterial(), r->color});
    }
    for (GameObject* child : go->transform.children())
        note(child);
}

void FighterRecycler::capture() {
    // A second capture must replace the first: appended entries would double the sizes and
    // matches() would then refuse the tree.
    nodes_.clear();
    parts_.clear();
    looks_.clear();
    note(gameObject());
    auto settingsOf = [](const Man* m, Settings& s) {
        s.sensitivity = m->sensitivity;
        s.hp = m->HP;
        s.hpBase = m->HP_BASE;
        s.damageRate = m->damageRate;
    };
    if (const auto* p = getComponent<ManPlayer>()) settingsOf(p, player_);
    if (const auto* a = getComponent<ManAI>()) {
        settingsOf(a, ai_);
        ai_.attackChance = a->attackChance;
        ai_.weaponAttackChance = a->weaponAttackChance;
        ai_.weaponDefendChance = a->weaponDefendChance;
    }
}

bool FighterRecycler::matches() const {
    size_t objects = 0, components = 0;
    countTree(gameObject(), objects, components);
    // Equal totals alone are not enough: with one object destroyed and another added the count is
    // unchanged, so the loops below also look for references that have gone empty.
    if (objects != nodes_.size() || components != parts_.size()) return false;
    for (const Node& n : nodes_)
        if (!n.object) return false;
    for (const Part& p : parts_)
        if (!p.component) return false;
    return true;
}

void FighterRecycler::restore() {
    // The object is parked (inactive): none of this reaches a component's callbacks.
    for (const Node& n : nodes_) {
        GameObject* go = n.object.get();
        go->transform.setLocalPosition(n.position);
        go->transform.setLocalRotation(n.rotation);
        go->transform.setLocalScale(n.scale);
        go->tag = n.tag;
        // The root's own flag is left alone, so the copy stays parked while the rest is written
        // back.
        if (go != gameObject()) go->setActive(n.active);
    }
    for (const Part& p : parts_)
        p.component->setEnabled(p.enabled); // the joints the death burst let go of, among them
    for (const Look& l : looks_) {
        l.renderer->setSharedMaterial(l.material);
        l.renderer->color = l.color;
    }
    auto settingsTo = [](Man* m, const Settings& s) {
        // Recycling comes before the settings, so the template's values are the ones that remain.
        m->recycle();
        m->sensitivity = s.sensitivity;
        m->HP = s.hp;
        m->HP_BASE = s.hpBase;
        m->damageRate = s.damageRate;
    };
    if (auto* p = getComponent<ManPlayer>()) settingsTo(p, player_);
    if (auto* a = getComponent<ManAI>()) {
        settingsTo(a, ai_);
        a->attackChance = ai_.attackChance;
        a->weaponAttackChance = ai_.weaponAttackChance;
        a->weaponDefendChance = ai_.weaponDefendChance;
    }
    eachComponent(gameObject(), [](Component* c) {
        if (auto* part = dynamic_cast<FightCollider*>(c)) {
            part->recycle();
        } else if (auto* body = dynamic_cast<Rigidbody2D*>(c)) {
            // Still, as a fresh body is; the moved transforms teleport it when it is back.
            body->setVelocity({});
            body->setAngularVelocity(0);
        }
    });
    if (auto* guard = getComponent<RagdollGuard>()) guard->recycle();
}

bool FighterRecycler::reset(GameObject* root) {
    auto* self = root ? root->getComponent<FighterRecycler>() : nullptr;
    // restore() follows the noted references without null checks, so this test has to come first.
    // A refused copy is left untouched.
    if (!self || !self->matches()) return false;
    self->restore();
    return true;
}

} // namespace flail
