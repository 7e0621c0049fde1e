// Weapons against the thinnest part they can hurt, at the top closing speed of a fight: a weapon
// that is not a bullet never passes through without touching, and a weapon that is one would pass
// through without it (so the bullet is paid for only where discrete contacts miss hits).
#include "combat/character_manager.h"
#include "content/fighters/fighter_builder.h"
#include "content/fighters/fighter_templates.h"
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

/// Sweeps the striker of `attacker` across the foot of `target` at `speed`, its thinnest side first,
/// from starting points spread over one sub-step's travel; returns the sweeps it never touched in.
int passes(Harness& h, const Character& attacker, const Character& target, float speed, bool bullet) {
    const int phases = 12;
    int missed = 0;
    const float subStep = Time::FIXED_DELTA_TIME / static_cast<float>(PhysicsWorld::SUB_STEPS);
    for (int k = 0; k < phases; ++k) {
        GameObject* a = still(attacker, {0, 60});
        GameObject* t = still(target, {0, -60});
        // The foot stands along the y axis at the origin, so a sweep along x meets its width.
        Rigidbody2D* foot = loose(t, "FootR", {0, 0}, 0);
        const char* name = strikerOf(attacker);
        Rigidbody2D* striker = loose(a, name, {0, 0}, 0);
        EXPECT_TRUE(striker && foot) << attacker.name;
        if (!striker || !foot) return -1;
        // The striking part's centre (the edge's, or the fist's) on the x axis, upright, left of the foot.
        GameObject* edge = striker->gameObject()->transform.find("EdgeR");
        Vec2 centre = edge ? (edge->transform.position() - striker->transform().position()).xy() : Vec2{};
        float start = -1.5f - subStep * speed * static_cast<float>(k) / phases;
        striker->transform().setPosition({start - centre.x, -centre.y, 0});
        auto* touches = foot->gameObject()->addComponent<Touches>();
        touches->from = striker;
        h.engine().physics().flush();
        striker->setMaxSpeed(0); // the foot's own flight towards it is folded into the striker's speed
        striker->setBullet(bullet);
        striker->setVelocity({speed, 0});
        striker->setAngularVelocity(0);
        for (int f = 0; f < 12; ++f)
            h.frame();
        if (touches->count == 0) {
            // Touching would have stopped or turned it; untouched, it must have flown on past.
            EXPECT_GT(striker->position().x + centre.x, 1.0f) << attacker.name << " stopped short of the foot";
            ++missed;
        }
        destroy(a);
        destroy(t);
        h.frame();
    }
    return missed;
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
    int bullets = 0, plain = 0;
    for (const Character& c : cast) {
        GameObject* f = Resources::instantiate(c.prefab);
        Rigidbody2D* striker = f->transform.find(strikerOf(c))->getComponent<Rigidbody2D>();
        const bool isBullet = striker->isBullet();
        destroy(f);
        h.frame();
        const float top = FighterBuilder::TOP_CLOSING_SPEED;
        int without = passes(h, c, *target, top, false);
        std::printf("  %-9s %-7s  bullet %-3s  passes without a bullet at %.0f u/s: %d of 12\n", c.name.c_str(),
                    strikerOf(c), isBullet ? "yes" : "no", top, without);
        if (isBullet) {
            ++bullets;
            EXPECT_GT(without, 0) << c.name << ": a bullet its weapon does not need";
            EXPECT_EQ(passes(h, c, *target, top, true), 0) << c.name << ": passes through even as a bullet";
        } else {
            ++plain;
            EXPECT_EQ(without, 0) << c.name << ": its weapon passes through a foot without a bullet";
        }
        // Below the top speed nothing passes even without bullets: what a sub-step alone catches.
        EXPECT_EQ(passes(h, c, *target, 60, false), 0) << c.name;
    }
    std::printf("  %d striking bodies are bullets, %d are not\n", bullets, plain);
}
