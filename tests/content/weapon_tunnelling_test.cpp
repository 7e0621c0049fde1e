// Weapons against the thinnest part they can hurt, at the top closing speed of a fight: a weapon
// that is never a bullet does not pass through without touching, one that may be a bullet would
// pass through without it, and it is a bullet when that speed comes, but not while slow (the
// time-of-impact search is paid for only where discrete contacts miss hits).
#include "combat/character_manager.h"
#include "content/fighters/fighter_builder.h"
#include "content/fighters/fighter_templates.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace flail;
using namespace flail::test;

namespace {

/// Counts contact begins from one body on the object it sits on.
class Touches : public Component {
  public:
    Rigidbody2D* from = nullptr;
    int count = 0;

  protected:
    void onCollisionEnter(const Collision& c) override {
        if (c.rigidbody == from) ++count;
    }
};

/// A fresh fighter with nothing steering it.
GameObject* still(const Character& c, Vec2 at) {
    GameObject* root = Resources::instantiate(c.prefab, {at.x, at.y, 0});
    for (const auto& comp : root->components())
        if (comp.get() != static_cast<Component*>(root->getComponent<Rigidbody2D>())) comp->setEnabled(false);
    return root;
}

/// The part `name` of fighter `root` cut loose from its joint and placed at `at`, turned `degrees`.
Rigidbody2D* loose(GameObject* root, const char* name, Vec2 at, float degrees) {
    GameObject* part = root->transform.find(name);
    if (!part) return nullptr;
    if (auto* j = part->getComponent<Joint2D>()) j->setEnabled(false);
    part->transform.setPosition({at.x, at.y, 0});
    part->transform.setRotation(degrees);
    return part->getComponent<Rigidbody2D>();
}

/// The striking body of a character: its right weapon, or its right fist for gauntlets.
const char* strikerOf(const Character& c) {
    const auto& e = FighterTemplates::entry(FighterTemplates::keyOf(c));
    return e.description.fistWeapons() ? "FistR" : "WeaponR";
}

enum class Bullet { AsBuilt, Never };

struct Sweeps {
    int missed = 0;          // sweeps that never touched the foot
    long bulletSubSteps = 0; // sub-steps the striker was solved as a bullet
};

/// Sweeps the striker of `attacker` at `speed` across the foot of `target` coming the other way at
/// `footSpeed`, thinnest sides first, from starting points spread over one sub-step's travel.
Sweeps sweep(Harness& h, const Character& attacker, const Character& target, float speed, float footSpeed,
             Bullet bullet) {
    const int phases = 12;
    Sweeps out;
    const float subStep = Time::FIXED_DELTA_TIME / static_cast<float>(PhysicsWorld::SUB_STEPS);
    for (int k = 0; k < phases; ++k) {
        GameObject* a = still(attacker, {0, 60});
        GameObject* t = still(target, {0, -60});
        // The foot stands along the y axis at the origin, so a sweep along x meets its width.
        Rigidbody2D* foot = loose(t, "FootR", {0, 0}, 0);
        const char* name = strikerOf(attacker);
        Rigidbody2D* striker = loose(a, name, {0, 0}, 0);
        EXPECT_TRUE(striker && foot) << attacker.name;
        if (!striker || !foot) return {-1, 0};
        // The striking part's centre (the edge's, or the fist's) on the x axis, upright, left of the foot.
        GameObject* edge = striker->gameObject()->transform.find("EdgeR");
        Vec2 centre = edge ? (edge->transform.position() - striker->transform().position()).xy() : Vec2{};
        float start = -1.5f - subStep * (speed + footSpeed) * static_cast<float>(k) / phases;
        striker->transform().setPosition({start - centre.x, -centre.y, 0});
        auto* touches = foot->gameObject()->addComponent<Touches>();
        touches->from = striker;
        h.engine().physics().flush();
        // Above the brake's speed, the foot's own flight is folded into the striker's.
        if (speed > striker->maxSpeed()) striker->setMaxSpeed(0);
        if (bullet == Bullet::Never) {
            striker->setBulletAbove(0);
            striker->setBullet(false);
        }
        long before = striker->bulletSubSteps();
        striker->setVelocity({speed, 0});
        striker->setAngularVelocity(0);
        foot->setVelocity({-footSpeed, 0});
        for (int f = 0; f < 12; ++f)
            h.frame();
        out.bulletSubSteps += striker->bulletSubSteps() - before;
        if (touches->count == 0) {
            // Touching would have stopped or turned it; untouched, it must have flown on past.
            EXPECT_GT(striker->position().x + centre.x, foot->position().x + 0.5f)
                << attacker.name << " stopped short of the foot";
            ++out.missed;
        }
        destroy(a);
        destroy(t);
        h.frame();
    }
    return out;
}

/// Sub-steps the striker of `c` is a bullet in during half a second of free flight at `speed`.
long flight(Harness& h, const Character& c, float speed) {
    GameObject* a = still(c, {0, 60});
    Rigidbody2D* striker = loose(a, strikerOf(c), {0, 0}, 0);
    h.engine().physics().flush();
    long before = striker->bulletSubSteps();
    striker->setVelocity({speed, 0});
    striker->setAngularVelocity(0);
    for (int f = 0; f < 30; ++f)
        h.frame();
    long on = striker->bulletSubSteps() - before;
    destroy(a);
    h.frame();
    return on;
}

} // namespace

TEST(WeaponTunnelling, BulletsOnlyWhereAThinEdgeSkipsTheThinnestPart) {
    Harness h;
    const auto& cast = CharacterManager::characters();
    // The narrowest foot in the catalogue is the target every weapon is tried against.
    const Character* target = &cast.front();
    float narrowest = 1e9f;
    for (const Character& c : cast) {
        const auto& e = FighterTemplates::entry(FighterTemplates::keyOf(c));
        int foot = e.layout.find(PartKind::Foot, Side::Right);
        ASSERT_GE(foot, 0);
        float w = e.layout.parts[static_cast<size_t>(foot)].size.x;
        if (w < narrowest) narrowest = w, target = &c;
    }
    EXPECT_GE(narrowest, FighterBuilder::THINNEST_TARGET) << "a part is thinner than the bullet rule assumes";
    const float top = FighterBuilder::TOP_CLOSING_SPEED;
    const float braked = RagdollGuard::MAX_SPEED;
    int gated = 0, plain = 0;
    for (const Character& c : cast) {
        GameObject* f = Resources::instantiate(c.prefab);
        const float gate = f->transform.find(strikerOf(c))->getComponent<Rigidbody2D>()->bulletAbove();
        destroy(f);
        h.frame();
        Sweeps without = sweep(h, c, *target, top, 0, Bullet::Never);
        Sweeps built = sweep(h, c, *target, top, 0, Bullet::AsBuilt);
        std::printf("  %-9s %-7s  bullet above %5.1f u/s  passes at %.0f u/s: %d of 12 without a bullet, %d "
                    "as built\n",
                    c.name.c_str(), strikerOf(c), gate, top, without.missed, built.missed);
        EXPECT_EQ(built.missed, 0) << c.name << ": its weapon passes through a foot";
        if (gate > 0) {
            ++gated;
            EXPECT_GT(without.missed, 0) << c.name << ": a bullet its weapon does not need";
            EXPECT_GT(built.bulletSubSteps, 0) << c.name;
            // Just below its bullet speed, against a foot flying at the brake's speed: discrete
            // contacts catch it. In free flight at that speed the search stays off.
            Sweeps below = sweep(h, c, *target, gate * 0.95f, braked, Bullet::AsBuilt);
            EXPECT_EQ(below.missed, 0) << c.name << ": passes through just below its bullet speed";
            EXPECT_EQ(flight(h, c, gate * 0.95f), 0) << c.name << ": a bullet while slow";
        } else {
            ++plain;
            EXPECT_EQ(without.missed, 0) << c.name;
        }
    }
    std::printf("  %d striking bodies become bullets when fast, %d never do\n", gated, plain);
}
