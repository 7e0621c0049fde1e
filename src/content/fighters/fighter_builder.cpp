// The rag-doll: bodies, shapes, joints, sprites and hit detection for every part of the layout,
// then the steering and behaviour wiring on the root.
#include "content/fighters/fighter_builder.h"

#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/fighters/fighter_art.h"
#include "content/fighters/fighter_recycler.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace flail {
namespace {

// Every collider build adds gets the same friction and bounciness, whatever its part kind.
constexpr float FRICTION = 0.3f;
constexpr float BOUNCINESS = 0.1f;

// Collision categories. Walls keep the default category 1. Every part of one fighter meets every
// part of another, passive limbs included: limbs that passed through each other got trapped inside
// the other fighter's body and fists, and jammed joints open in a crowd.
constexpr uint16_t CATEGORY_BODY = 0x0002;
// Passive limb segments: upper arms, forearms, thighs and shins. Since setFilter gives every part
// a full mask, the categories only label shapes and exclude no contact by themselves.
constexpr uint16_t CATEGORY_LIMB = 0x0004;
constexpr uint16_t CATEGORY_STRIKER = 0x0008;
constexpr uint16_t CATEGORY_WEAPON = 0x0010;

// Sorts a shape into a category by part kind and puts it in the fighter's group. The shared
// negative group is what keeps one fighter's parts from touching each other. With a positive group
// or none, overlapping neighbours such as forearm and fist would push apart at their joint.
void setFilter(Collider2D* c, PartKind kind, int16_t group) {
    // The torso and head fall through the switch and keep this body category.
    uint16_t category = CATEGORY_BODY, mask = 0xFFFF;
    switch (kind) {
    case PartKind::UpperArm:
    case PartKind::ForeArm:
    case PartKind::Thigh:
    case PartKind::Shin:
        category = CATEGORY_LIMB;
        break;
    case PartKind::Fist:
    case PartKind::Foot:
        category = CATEGORY_STRIKER;
        break;
    case PartKind::Handle:
    case PartKind::Edge:
        category = CATEGORY_WEAPON;
        break;
    default:
        break;
    }
    c->setCategoryBits(category);
    c->setMaskBits(mask);
    c->setGroupIndex(group);
}

// Last group handed out. It starts at 0, which is never given to a fighter, so the first one gets
// -1.
int16_t g_group = 0;

// Adds the collider that matches the part's kind and layout size, and returns it so that build can
// set its filter, material and density. The local y axis runs along the part. Changing a weapon
// outline here also means checking strikeWidth, which restates the thinnest width of these shapes.
Collider2D* addShape(GameObject* go, const PartLayout& part, const CharacterDescription& d) {
    float w = part.size.x, l = part.size.y;
    auto capsule = [&](float width, float length) {
        auto* c = go->addComponent<CapsuleCollider2D>();
        c->setSize({width, length});
        return c;
    };
    switch (part.kind) {
    case PartKind::Head:
    case PartKind::Fist: {
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(w * 0.5f);
        return c;
    }
    case PartKind::Edge: {
        const WeaponKind kind = d.weapon.kind;
        if (kind == WeaponKind::Staff) return capsule(w, l);
        if (kind == WeaponKind::Mace) {
            auto* c = go->addComponent<CircleCollider2D>();
            // The ball is slightly smaller than the part: a radius of 0.42 w makes it 0.84 w
            // across, the factor strikeWidth uses for a mace.
            c->setRadius(w * 0.42f);
            return c;
        }
        if (kind == WeaponKind::Hammer) {
            auto* c = go->addComponent<BoxCollider2D>();
            c->setSize({w, l});
            return c;
        }
        auto* c = go->addComponent<PolygonCollider2D>();
        float hw = w * 0.5f, hl = l * 0.5f;
        if (kind == WeaponKind::Axe) {
            // The layout puts a right-hand blade on the haft's local +x side and a left-hand one
            // on -x. The sign turns the tall cutting side away from the haft: it spans the full
            // length l, while the side at the haft spans half of it.
            float sx = part.side == Side::Left ? -1.0f : 1.0f;
            c->setPoints({{-sx * hw, -hl * 0.5f}, {sx * hw, -hl}, {sx * hw, hl}, {-sx * hw, hl * 0.5f}});
        } else if (kind == WeaponKind::Spear) {
            // Point at the top, widest just below the middle, then narrowing to 0.3 of the width
            // where it meets the shaft.
            c->setPoints({{0, hl}, {hw, -hl * 0.1f}, {hw * 0.3f, -hl}, {-hw * 0.3f, -hl}, {-hw, -hl * 0.1f}});
        } else { // sword, daggers: straight edges, then the point
            c->setPoints({{-hw, -hl}, {hw, -hl}, {hw * 0.9f, hl * 0.48f}, {0, hl}, {-hw * 0.9f, hl * 0.48f}});
        }
        return c;
    }
    default:
        return capsule(w, l);
    }
}

/// The mass of part `i` and of the parts riding on its body.
float carriedMass(const FighterLayout& layout, size_t i) {
    // Only direct riders are added, not riders of riders. For a weapon handle this restores the
    // whole weapon: with mass 2 and an edge share of 0.6, the handle's 0.8 plus the edge's 1.2
    // gives 2.
    float m = layout.parts[i].mass;
    for (const PartLayout& p : layout.parts)
        if (!p.ownBody && p.parent == static_cast<int>(i)) m += p.mass;
    return m;
}

// Creates the one rigid body of a part. The mass passed in must already include any riders,
// because their colliders share this body and get none of their own.
Rigidbody2D* addBody(GameObject* go, float mass, const CharacterDescription& d, float bulletAbove) {
    auto* rb = go->addComponent<Rigidbody2D>();
    rb->setMass(mass);
    rb->setLinearDrag(d.damping.linear);
    rb->setAngularDrag(d.damping.angular);
    rb->setBulletAbove(bulletAbove);
    // bulletSpeed assumes the struck part moves no faster than this same limit, so the two must
    // change together.
    rb->setMaxSpeed(RagdollGuard::MAX_SPEED);
    return rb;
}

// Ties a part to its parent's body at the pin. The pin is given in fighter space, so it is first
// converted to the part's own space for the anchor. The parent's body must already exist, which
// build ensures by walking parents before children.
void addJoint(GameObject* go, const PartLayout& part, Rigidbody2D* parent) {
    Vec2 anchor = part.toLocal(part.pin);
    // The layout sets this for weapon handles only: a weapon must turn with the fist instead of
    // swinging in it, so it gets no angle limits.
    if (part.weld) {
        auto* j = go->addComponent<FixedJoint2D>();
        j->setConnectedBody(parent);
        j->setAnchor(anchor);
        return;
    }
    auto* j = go->addComponent<HingeJoint2D>();
    j->setConnectedBody(parent);
    j->setAnchor(anchor);
    j->setLimits(part.lower, part.upper);
    j->setUseLimits(true);
}

// The sprite is shared by all fighters of the character, so anything specific to one fighter
// belongs on the renderer, not on the sprite.
SpriteRenderer* addSprite(GameObject* go, const std::shared_ptr<Sprite>& sprite, int order) {
    auto* r = go->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

} // namespace

// The index must name a part with its own body to be of use, because the edge is reported through
// its handle. Feet, limbs, head and torso give 0, and bulletSpeed then never makes them bullets.
float FighterBuilder::strikeWidth(const CharacterDescription& d, const FighterLayout& layout, size_t i) {
    const PartLayout& part = layout.parts[i];
    if (part.kind == PartKind::Fist) return d.fistWeapons() ? part.size.x : 0;
    if (part.kind != PartKind::Handle) return 0;
    for (const PartLayout& edge : layout.parts) {
        if (edge.kind != PartKind::Edge || edge.parent != static_cast<int>(i)) continue;
        // The thinnest cross-section of the shape addShape gives it, away from a point or a blade's end.
        switch (d.weapon.kind) {
        case WeaponKind::Mace:
            return edge.size.x * 0.84f;
        case WeaponKind::Sword:
        case WeaponKind::Daggers:
            return edge.size.x * 0.9f;
        default:
            return edge.size.x;
        }
    }
    return part.size.x; // a handle without an edge strikes with itself
}

// Taking a sub-step of 0.002 s as an example, a 0.1 u blade plus the 0.19 u target gives a skip
// speed of 0.29 / 0.002 = 145 u/s. Less the 100 u/s of the target and the margin of 30, the body
// becomes a bullet above 15 u/s. A 0.4 u head gives 295 u/s, beyond the top closing speed, so the
// result is 0.
float FighterBuilder::bulletSpeed(const CharacterDescription& d, const FighterLayout& layout, size_t i) {
    float width = strikeWidth(d, layout, i);
    if (width <= 0) return 0;
    float subStep = Time::FIXED_DELTA_TIME / static_cast<float>(PhysicsWorld::SUB_STEPS);
    float skip = (width + THINNEST_TARGET) / subStep;
    if (skip > TOP_CLOSING_SPEED) return 0;
    // The floor of 1 matters because 0 means "never a bullet". A very thin edge can bring the
    // difference to zero or below, and it is the one that needs continuous collision most.
    return std::max(1.0f, skip - RagdollGuard::MAX_SPEED - SPEED_MARGIN);
}

// Counts -1, -2 and so on down to -32767, then starts again at -1, so the value stays inside
// int16_t and never reaches 0 or a positive group. A number comes round again only after 32767
// calls.
int16_t FighterBuilder::nextGroup() {
    g_group = static_cast<int16_t>(g_group <= -32767 ? -1 : g_group - 1);
    return g_group;
}

// Hit classes without a case get a plain FightCollider, so the result is always a component. The
// owner is not set here; the caller must do that, as build does.
FightCollider* FighterBuilder::addHitDetection(GameObject* go, const PartSpec& spec) {
    FightCollider* f = nullptr;
    switch (spec.hitClass) {
    case HitClass::Head:
        f = go->addComponent<Head>();
        break;
    case HitClass::Body:
        f = go->addComponent<Body>();
        break;
    case HitClass::BodyAttack:
        f = go->addComponent<BodyAttack>();
        break;
    case HitClass::WeaponAttack:
        f = go->addComponent<WeaponAttack>();
        break;
    case HitClass::WeaponBody:
        f = go->addComponent<WeaponBody>();
        break;
    default:
        f = go->addComponent<FightCollider>();
        break;
    }
    // This replaces the object's tag, which is why build passes the torso's child and not the
    // root.
    go->tag = spec.tag;
    f->damageRate = spec.damageRate;
    f->attackDamage = spec.attackDamage;
    return f;
}

// Creates everything in one pass over the parts, then wires up the components that need the
// finished bodies. The layout must list each parent before its children and the torso first,
// because every step looks its parent up by index in what has been built so far.
GameObject* FighterBuilder::build(const CharacterDescription& d, const FighterLayout& layout) {
    const FighterArt::SpriteSet& art = FighterArt::sprites(d, layout);
    const int16_t group = nextGroup();

    // Both lists stay aligned with layout.parts. A part without its own body still adds an entry,
    // holding its parent's body, so that layout indices remain valid.
    std::vector<GameObject*> objects;
    std::vector<Rigidbody2D*> bodies;
    GameObject* root = nullptr;
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        const PartLayout& part = layout.parts[i];
        GameObject* go = nullptr;
        Rigidbody2D* rb = nullptr;
        if (i == 0) {
            root = go = GameObject::create(d.name);
        } else if (part.ownBody) {
            go = GameObject::create(part.name, root);
        } else {
            // A second collider on its parent's body, placed in the parent's own space.
            const PartLayout& holder = layout.parts[static_cast<size_t>(part.parent)];
            go = GameObject::create(part.name, objects[static_cast<size_t>(part.parent)]);
            // The layout holds poses in fighter space, while this object hangs under its holder,
            // so position and angle are made relative. A weapon's edge has the same rotation as
            // its handle and therefore ends up at 0 degrees.
            go->transform.setLocalPosition(holder.toLocal(part.position));
            go->transform.setLocalRotation(part.rotation - holder.rotation);
            rb = bodies[static_cast<size_t>(part.parent)];
        }
        if (part.ownBody) {
            go->transform.setLocalPosition(part.position);
            go->transform.setLocalRotation(part.rotation);
            rb = addBody(go, carriedMass(layout, i), d, bulletSpeed(d, layout, i));
        }
        // The root carries the fighter's tag, so the torso's shape, look and hit detection (with the
        // part tag "body") sit on a child without a body of its own: they belong to the root's body.
        GameObject* shaped = i == 0 ? GameObject::create(part.name, root) : go;
        Collider2D* shape = addShape(shaped, part, d);
        setFilter(shape, part.kind, group);
        shape->setFriction(FRICTION);
        shape->setBounciness(BOUNCINESS);
        // Density only places the centre of mass among one body's colliders (the mass is the body's).
        shape->setDensity(part.mass / std::max(1e-4f, part.size.x * part.size.y));
        // The sprites are looked up by layout index, so the art and this loop must use the same
        // layout.
        addSprite(shaped, art.parts[i], part.order);
        FightCollider* hit = addHitDetection(shaped, *part.spec);
        // Every part names the root as its owner, so a hit on any limb leads back to the whole
        // fighter.
        hit->ownerGameObject = root;
        // The joint comes after the pose and the body are set. Riders are skipped, since they
        // already share their parent's body.
        if (part.parent >= 0 && part.ownBody) addJoint(go, part, bodies[static_cast<size_t>(part.parent)]);
        if (part.kind == PartKind::Head) {
            if (art.headBack) addSprite(GameObject::create("HeadBack", go), art.headBack, part.order - 1);
            if (art.headFront) addSprite(GameObject::create("HeadFront", go), art.headFront, part.order + 1);
        }
        objects.push_back(go);
        bodies.push_back(rb);
    }

    GameObject* anchor = GameObject::create("ForceAnchor", root);
    anchor->transform.setLocalPosition(layout.forceAnchor);

    std::vector<WeaponProp> weapons;
    for (size_t w = 0; w < layout.weapons.size(); ++w) {
        const WeaponLayout& wl = layout.weapons[w];
        // The weapon's body is the handle, or the fist itself for gauntlets. The tip hangs under
        // that object and so follows its swings.
        const PartLayout& part = layout.parts[static_cast<size_t>(wl.body)];
        GameObject* holder = objects[static_cast<size_t>(wl.body)];
        GameObject* tip = GameObject::create("Tip", holder);
        tip->transform.setLocalPosition(part.toLocal(wl.tip));
        weapons.push_back({bodies[static_cast<size_t>(wl.body)], tip});
    }

    // Player and AI both sit on the root and get the same anchor and weapon list. The player also
    // gets the damped limbs, the AI the striking fists and feet.
    auto* player = root->addComponent<ManPlayer>();
    player->forceAnchor = anchor;
    player->weapons = weapons;
    for (int i : layout.damped)
        player->bodies.push_back(bodies[static_cast<size_t>(i)]);

    auto* ai = root->addComponent<ManAI>();
    ai->forceAnchor = anchor;
    ai->weapons = weapons;
    for (int i : layout.strikers)
        ai->attackBodys.push_back(objects[static_cast<size_t>(i)]);

    // Starts at 1 because the root has no parent to be linked to.
    auto* guard = root->addComponent<RagdollGuard>();
    for (size_t i = 1; i < layout.parts.size(); ++i) {
        const PartLayout& part = layout.parts[i];
        if (!part.ownBody) continue;
        const PartLayout& parent = layout.parts[static_cast<size_t>(part.parent)];
        // The distance from each centre to the shared pin, added up, is the farthest apart the two
        // centres can be while the joint holds. A 0.5 u forearm on a 0.6 u upper arm gives 0.25 +
        // 0.3 = 0.55 u.
        float span = part.toLocal(part.pin).magnitude() + parent.toLocal(part.pin).magnitude();
        // A handle is pinned at the fist's centre, so one gripped at its middle would get a span
        // of 0. The part's longer side serves as the minimum.
        span = std::max(span, std::max(part.size.x, part.size.y));
        guard->links.push_back(
            {objects[i]->getComponent<Joint2D>(), bodies[i], bodies[static_cast<size_t>(part.parent)], span});
    }
    // Last, so that it notes the whole tree as built.
    root->addComponent<FighterRecycler>()->capture();
    return root;
}

} // namespace flail
