// The contact handler of fighter parts.
#include "combat/fight_collider.h"

#include "combat/constants.h"
#include "combat/man.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {

namespace {
// Made with the program, not at a part's first hit.
const std::vector<std::string> NONE;
// Shared by Head, Body and WeaponBody, whose getAttackList() returns a reference to it, so no list
// is built per contact.
const std::vector<std::string> HEAD_ONLY = {Constants::Tag::TAG_HEAD};
const std::vector<std::string> BODY_AND_HEAD = {Constants::Tag::TAG_BODY, Constants::Tag::TAG_HEAD};
// Holds bodyAttack as well, so a WeaponAttack part also hurts a striking limb, which a BodyAttack
// part does not.
const std::vector<std::string> WEAPON_TARGETS = {Constants::Tag::TAG_BODY, Constants::Tag::TAG_HEAD,
                                                 Constants::Tag::TAG_BODY_ATTACK};
} // namespace

// A plain FightCollider damages nothing: the hit loop in onCollisionEnter has no tag to try, and
// such a part can only be struck or throw sparks.
const std::vector<std::string>& FightCollider::getAttackList() const {
    return NONE;
}
const std::vector<std::string>& Head::getAttackList() const {
    return HEAD_ONLY;
}
const std::vector<std::string>& Body::getAttackList() const {
    return HEAD_ONLY;
}
const std::vector<std::string>& BodyAttack::getAttackList() const {
    return BODY_AND_HEAD;
}
const std::vector<std::string>& WeaponAttack::getAttackList() const {
    return WEAPON_TARGETS;
}
const std::vector<std::string>& WeaponBody::getAttackList() const {
    return HEAD_ONLY;
}

// A linear search, cheap because the lists hold three tags at most. onCollisionEnter asks it of
// both parts to tell a hit from a clash.
bool FightCollider::listsTag(const std::string& tag) const {
    const auto& list = getAttackList();
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// The two flags record whether the blood and spark templates exist, so onCollisionEnter can skip
// an effect without looking its template up at each contact.
void FightCollider::awake() {
    materialAttack = Resources::load<Material>(Constants::Material::MATERIAL_COLOR_RED);
    bloodPrefab = Resources::hasTemplate(Constants::Prefabs::PREFAB_BLOOD);
    bloodNoPrefab = Resources::hasTemplate(Constants::Prefabs::PREFAB_BLOOD_NO);
}

void FightCollider::start() {
    // Runs once the spawner has chosen which fighter component stays enabled.
    spriteRender = getComponent<SpriteRenderer>();
    // The shared material as assigned (a recolour included), not a private copy of it.
    if (spriteRender) materialOrg = spriteRender->sharedMaterial();
    // Stays null when the root has neither fighter component enabled, and onCollisionEnter then
    // ignores this part. If both were enabled, ManPlayer would win.
    owner = nullptr;
    if (GameObject* root = ownerGameObject.get()) {
        auto* player = root->getComponent<ManPlayer>();
        auto* ai = root->getComponent<ManAI>();
        if (player && player->enabled())
            owner = player;
        else if (ai && ai->enabled())
            owner = ai;
    }
}

// Clearing lastCollisionMan makes the next accepted opponent the "first" one again for
// checkCollissionValid. Until start() has run again, owner is null and contacts are dropped.
void FightCollider::recycle() {
    canCollisionSound = true;
    active = true;
    owner = nullptr;
    lastCollissionTime = 0;
    lastCollisionMan = nullptr;
    materialOrg = nullptr;
    spriteRender = nullptr;
}

// Changes state when it accepts, so call it once per contact. Example for the first opponent: a
// contact at 10.0 s passes, one at 10.3 s is refused and leaves the stored time alone, and one at
// 10.5 s passes and opens a new window.
bool FightCollider::checkCollissionValid(Man* collission) {
    double now = Time::frameRealtime();
    if (!lastCollisionMan) {
        lastCollisionMan = collission;
        lastCollissionTime = now;
        return true;
    }
    // Another opponent passes without replacing the stored one or its time, so the window of the
    // first opponent runs on undisturbed.
    if (lastCollisionMan.get() != collission) return true;
    if (now - lastCollissionTime >= REPEAT_INTERVAL - TIME_EPSILON) {
        lastCollissionTime = now;
        return true;
    }
    return false;
}

void FightCollider::onCollisionEnter(const Collision& collision) {
    Man* x = owner.get();
    if (!active || !x) return;
    GameObject* other = collision.gameObject;
    FightCollider* b = other ? other->getComponent<FightCollider>() : nullptr;
    if (!b) return;
    Man* y = b->owner.get();
    // The tests for own parts and dead fighters stand before checkCollissionValid because that
    // call records the opponent and the time; such contacts must not use up the window.
    if (!y || y == x || !y->isAlive() || !x->isAlive() || !checkCollissionValid(y) || !b->active) return;

    // Both sides get this call for one contact, but it should sound once. The side handled first
    // plays and clears the other's flag; when the other side's handler gets here, it finds false,
    // stays silent and sets the flag back for the next contact.
    if (canCollisionSound) {
        b->canCollisionSound = false;
        x->playCollisionSound(this, b);
    } else {
        canCollisionSound = true;
    }

    // Done before the attackAvoid test, so fighters that cannot hurt each other are still pushed
    // apart.
    x->onCollission(y);
    y->onCollission(x);

    // Without contact points the other part's position stands in. The push runs from the other
    // part's position towards the contact: with the other at (0,0) and the contact at (1,0), this
    // part gets (150,0).
    Vec2 p = collision.contactCount > 0 ? collision.contacts[0].point : other->transform.position().xy();
    Vec2 dir = (p - other->transform.position().xy()).normalized();
    Rigidbody2D* body = getComponent<Rigidbody2D>();
    // A part without a body of its own, such as a weapon's edge, passes the push to its direct
    // parent.
    if (!body && transform().parent()) body = transform().parent()->getComponent<Rigidbody2D>();
    if (body) body->addForceAtPosition(dir * COLLISION_BOUNDS_FORCE, p);

    GameObject* yRoot = y->gameObject();
    // Fighters whose tag x avoids take neither damage nor sparks from here on.
    if (std::find(x->attackAvoid.begin(), x->attackAvoid.end(), yRoot->tag) != x->attackAvoid.end()) return;

    Vec3 hitPos{p.x, p.y, 0};
    const std::string& bTag = other->tag;
    // At most one entry can lead to a hit, since the first match returns. The struck part starts
    // its flash before the hit chain, which may kill y.
    for (const std::string& t : getAttackList()) {
        if (bTag != t) continue;
        b->onAttacked();
        x->onAttack(y, b, this, hitPos);
        const std::string& myTag = gameObject()->tag;
        if (bloodPrefab &&
            (myTag == Constants::Tag::TAG_WEAPON_ATTACK || myTag == Constants::Tag::TAG_BODY_WEAPON_ATTACK)) {
            if (GameObject* blood = Resources::instantiate(Constants::Prefabs::PREFAB_BLOOD, hitPos, 0))
                Resources::release(blood, EFFECT_LIFETIME);
        }
        return;
    }
    // If b's list names this part's tag, the contact is a hit seen from the struck side, so no
    // sparks here. Example: for a part tagged "body" touched by a WeaponAttack part, the damage
    // belongs to the weapon's own handler.
    if (listsTag(bTag) || b->listsTag(gameObject()->tag)) return;
    if (bloodNoPrefab)
        if (GameObject* sparks = Resources::instantiate(Constants::Prefabs::PREFAB_BLOOD_NO, hitPos, 0))
            Resources::release(sparks, EFFECT_LIFETIME);
}

void FightCollider::onAttacked() {
    // Without the flash material (already logged by the loader) the part keeps its own colours.
    if (materialAttack) setMat(gameObject(), materialAttack);
    // Only the latest hit's timer may remain: with hits at 0 s and 1.5 s the colours return at 3.5
    // s, not at 2 s in the middle of the second flash.
    cancelInvoke(&FightCollider::resetMaterial);
    invoke(&FightCollider::resetMaterial, 2.0f);
}

void FightCollider::resetMaterial() {
    setMat(gameObject(), materialOrg);
}

// An object without a sprite renderer is passed over, but its children are still visited.
void FightCollider::setMat(GameObject* go, const std::shared_ptr<Material>& mat) {
    if (!go) return;
    if (auto* r = go->getComponent<SpriteRenderer>()) r->setMaterial(mat);
    for (GameObject* child : go->transform.children())
        setMat(child, mat);
}

// Each time the effect is placed (a pooled one comes back through onEnable): gone 2 s later.
void HeadKick::onEnable() {
    Resources::release(gameObject(), LIFETIME);
}
void BodyKick::onEnable() {
    Resources::release(gameObject(), LIFETIME);
}

} // namespace flail
