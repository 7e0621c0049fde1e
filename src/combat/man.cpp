// The fighter base: the hit chain and what happens around it.
#include "combat/man.h"

#include "combat/constants.h"
#include "combat/fight_collider.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/sound_manager.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {

// tagIndex repeats the tag texts as literals, and getSoundIndex turns their positions into codes.
// Changing a tag or the order in one place only stops the build here instead of playing wrong
// sounds.
static_assert(Man::SoundHelper::tagIndex[0] == std::string_view(Constants::Tag::TAG_HEAD) &&
                  Man::SoundHelper::tagIndex[1] == std::string_view(Constants::Tag::TAG_BODY) &&
                  Man::SoundHelper::tagIndex[2] == std::string_view(Constants::Tag::TAG_BODY_ATTACK) &&
                  Man::SoundHelper::tagIndex[3] == std::string_view(Constants::Tag::TAG_WEAPON_BODY) &&
                  Man::SoundHelper::tagIndex[4] == std::string_view(Constants::Tag::TAG_WEAPON_ATTACK) &&
                  Man::SoundHelper::tagIndex[5] == std::string_view(Constants::Tag::TAG_BODY_WEAPON_ATTACK),
              "the sound-code order follows the part tags");

// The smaller position always goes into the tens, so the order of the arguments does not matter.
// Example: "body" (1) and "head" (0) give 10 * 0 + 1 + 11 = 12 either way round; two "bodyAttack"
// parts give 33. One unknown tag with "head" gives 1, two unknown tags give 0.
int Man::SoundHelper::getSoundIndex(std::string_view tag1, std::string_view tag2) {
    auto position = [](std::string_view t) {
        for (size_t i = 0; i < tagIndex.size(); ++i)
            if (tagIndex[i] == t) return static_cast<int>(i);
        return -1;
    };
    int a = position(tag1), b = position(tag2);
    return b < a ? 10 * b + a + 11 : 10 * a + b + 11;
}

void Man::onAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollission, Vec3 hitPos) {
    double now = Time::frameRealtime();
    // The window is counted from the hit that opened it, not from the latest one. Hits on one
    // target at 100 s, 102 s and 105 s give combo 1, 2 and 1: the third opens a new window. Real
    // time keeps slow motion from stretching it.
    if (now - lastAttackTime >= COMBO_TIME_INTERVAL - FightCollider::TIME_EPSILON) {
        lastAttackTime = now;
        combo = 0;
    }
    // A change of target starts again at 1 but leaves the running window's start as it is.
    if (lastAttackMan.get() != target) {
        combo = 1;
    } else {
        ++combo;
        if (combo > 1) onCombo(target, targetCollision, combo, hitPos);
    }
    GameObject* struck = targetCollision->gameObject();
    // Only heads and bodies have a kick effect; a struck "bodyAttack" limb takes damage without
    // one.
    if (struck->compareTag(Constants::Tag::TAG_HEAD))
        onKickTargetHead(target, hitPos);
    else if (struck->compareTag(Constants::Tag::TAG_BODY))
        onKickTargetBody(target, hitPos);

    // Rates of the struck part and of the whole target both scale the striking part's damage: 1.5
    // * 10 * 1 takes 15 hit points.
    float damage = targetCollision->damageRate * ownerCollission->attackDamage * target->damageRate;
    // Being hit breaks the target's own combo, so its next hit counts as 1 at most.
    target->combo = 0;
    // Copied first because onDamage lowers HP; MAN_HIT subscribers can compare this value with the
    // target's current HP.
    const float hpBefore = target->HP;
    target->onDamage(this, damage);
    EventService::Instance().GetEvent<MessageImp::MAN_HIT>().Publish({target, hpBefore});
    slowdown();
    // Set only now, because the combo test above needs the target of the previous hit.
    lastAttackMan = target;
    if (attackEvent) attackEvent(target, targetCollision, ownerCollission, hitPos);
}

void Man::onCombo(Man*, FightCollider*, int, Vec3) {}

void Man::onKickTargetHead(Man*, Vec3 hitPos) {
    // Only a successful lookup is remembered; while the template is missing, each head hit looks
    // again and places nothing.
    headKick = headKick || Resources::hasTemplate(Constants::Prefabs::PREFAB_HEAD_KICK);
    if (headKick) Resources::instantiate(Constants::Prefabs::PREFAB_HEAD_KICK, hitPos, 0);
}

void Man::onKickTargetBody(Man*, Vec3 hitPos) {
    bodyKick = bodyKick || Resources::hasTemplate(Constants::Prefabs::PREFAB_BODY_KICK);
    if (bodyKick) Resources::instantiate(Constants::Prefabs::PREFAB_BODY_KICK, hitPos, 0);
}

void Man::slowdown() {
    if (Time::timeScale() == 0) return; // never lift a freeze
    Time::setTimeScale(SLOW_MOTION_SCALE);
    // Tells onDestroy, onDisable and recycle that this fighter still owes a reset, in case it goes
    // away before the timer fires.
    slowPending_ = true;
    cancelInvoke(&Man::resetTimeScale);
    // The delay is game time, so at scale 0.4 the 0.2 s last about 0.5 s of real time. Cancelling
    // first lets a new hit extend the slow-down instead of leaving the older timer to end it
    // early.
    invoke(&Man::resetTimeScale, SLOW_MOTION_SECONDS);
    if (SoundManager* s = SoundManager::instance()) s->noSlowdown();
}

void Man::resetTimeScale() {
    slowPending_ = false;
    // The exact float comparison works because slowdown() stores this same constant. Any other
    // value was set by someone else and is left alone.
    if (Time::timeScale() == SLOW_MOTION_SCALE) Time::setTimeScale(1);
}

void Man::onDestroy() {
    if (slowPending_) resetTimeScale();
}

void Man::onDisable() {
    // Disabling just the component is not enough; the object itself must have left the active
    // hierarchy.
    if (slowPending_ && !gameObject()->activeInHierarchy()) resetTimeScale();
}

void Man::recycle() {
    // Must come before the fighter's state is reused, or the global scale could stay slowed by a
    // fighter that is already back at its start.
    if (slowPending_) resetTimeScale();
    attackAvoid.clear(); // keeps its storage for the next spawner
    character = nullptr;
    headKick = false;
    bodyKick = false;
    combo = 0;
    lastAttackMan = nullptr;
    lastAttackTime = 0;
    attackEvent = nullptr;
}

void Man::expose() {
    // Every push is measured from and applied at this one point. A part 2 units above the root
    // gets (0, 60), and parts farther out are pushed harder.
    Vec2 rootPos = transform().position().xy();
    for (GameObject* child : transform().children()) {
        auto* body = child->getComponent<Rigidbody2D>();
        if (!body) continue;
        if (auto* part = child->getComponent<FightCollider>()) part->active = false;
        // Parts that ride on this body without one of their own (a weapon's edge) fall silent too.
        for (GameObject* rider : child->transform.children())
            if (auto* part = rider->getComponent<FightCollider>();
                part && !rider->getComponent<Rigidbody2D>())
                part->active = false;
        // The joints are switched off, not removed, so they still exist on the rag-doll
        // afterwards.
        if (auto* weld = child->getComponent<FixedJoint2D>()) weld->setEnabled(false);
        if (auto* hinge = child->getComponent<HingeJoint2D>()) hinge->setEnabled(false);
        Vec2 force = (child->transform.position().xy() - rootPos) * EXPLOSION_FORCE;
        body->addForceAtPosition(force, rootPos);
    }
}

// Avoidance is tested both ways: this fighter's list against the other root's tag, then the
// other's list against this tag. One match is enough for silence, and a part without an owner
// object makes no sound.
void Man::playCollisionSound(FightCollider* mine, FightCollider* fightCollider2) {
    GameObject* otherOwner = fightCollider2->ownerGameObject.get();
    if (!otherOwner) return;
    const std::string& otherTag = otherOwner->tag;
    if (std::find(attackAvoid.begin(), attackAvoid.end(), otherTag) != attackAvoid.end()) return;
    if (Man* other = fightCollider2->owner.get()) {
        const std::string& myTag = gameObject()->tag;
        if (std::find(other->attackAvoid.begin(), other->attackAvoid.end(), myTag) !=
            other->attackAvoid.end())
            return;
    }
    int index = SoundHelper::getSoundIndex(mine->gameObject()->tag, fightCollider2->gameObject()->tag);
    if (SoundManager* s = SoundManager::instance()) s->playCollision(index);
}

// Objects without a renderer are skipped, but the walk goes on into their children.
void Man::changeMaterial(GameObject* go, const std::shared_ptr<Material>& material) {
    if (!go) return;
    if (auto* r = go->getComponent<SpriteRenderer>()) r->setMaterial(material);
    for (GameObject* child : go->transform.children())
        changeMaterial(child, material);
}

} // namespace flail
