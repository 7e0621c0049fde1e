// The eight fighter templates: the parts and their hit detection as the descriptions say, the
// joints, one collision group per copy, the steering wiring, stats that follow the ratings, and
// copies changed before their first physics step.
#include "combat/character_manager.h"
#include "combat/fight_collider.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "content/fighters/fighter_templates.h"
#include "content/fighters/ragdoll_guard.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// Builds fighters from their templates and compares the object tree with the description behind
// it. make() places a copy at the origin; specOf() and classOf() turn a part's name into the
// numbers and the class it must have, and PARENT says which body it is joined to. The root carries
// the torso's rigid body, so parts that hang from the torso are joined to the root. Descriptions
// are looked up through keyOf() and entry(), and each test sets up its Harness before the first
// copy is made. Later tests cover collision groups, steering, ratings, scaling and portraits.
GameObject* make(const Character& c) {
    return Resources::instantiate(c.prefab, {0, 0, 0});
}

/// The description's numbers for the part object `go` of a fighter, by its name.
const PartSpec* specOf(const CharacterDescription& d, const std::string& name) {
    // rfind with position 0 can match at the start alone, so this is a prefix test, and UpperArmR
    // and UpperArmL meet the same rule.
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (name == "Torso") return &d.parts.torso;
    if (name == "Head") return &d.parts.head;
    if (starts("UpperArm") || starts("ForeArm") || starts("Thigh") || starts("Shin")) return &d.parts.limb;
    if (starts("Fist")) return &d.parts.fist;
    if (starts("Foot")) return &d.parts.foot;
    if (starts("Weapon")) return &d.parts.handle;
    if (starts("Edge")) return &d.parts.edge;
    // An unknown name gives null, which the caller asserts on, so a part added to the templates
    // must also be named here.
    return nullptr;
}

/// The hit-detection class each kind of part must have.
const std::type_info& classOf(const CharacterDescription& d, const std::string& name) {
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (name == "Torso") return typeid(Body);
    if (name == "Head") return typeid(Head);
    // Gauntlets turn the fists into weapons, so the class depends on the description and not on
    // the name alone.
    if (starts("Fist")) return d.fistWeapons() ? typeid(WeaponAttack) : typeid(BodyAttack);
    if (starts("Foot")) return typeid(BodyAttack);
    if (starts("Weapon")) return typeid(WeaponBody);
    if (starts("Edge")) return typeid(WeaponAttack);
    return typeid(FightCollider); // passive limbs never count hits
}

/// What each part hangs from.
const std::map<std::string, std::string> PARENT = {
    {"Head", ""},
    {"UpperArmR", ""},
    {"UpperArmL", ""},
    {"ForeArmR", "UpperArmR"},
    {"ForeArmL", "UpperArmL"},
    {"FistR", "ForeArmR"},
    {"FistL", "ForeArmL"},
    {"ThighR", ""},
    {"ThighL", ""},
    {"ShinR", "ThighR"},
    {"ShinL", "ThighL"},
    {"FootR", "ShinR"},
    {"FootL", "ShinL"},
    {"WeaponR", "FistR"},
    {"WeaponL", "FistL"},
};

} // namespace

TEST(FighterTemplates, EveryCharacterIsARagDollWhosePartsCarryTheirDescription) {
    Harness h;
    for (const Character& c : CharacterManager::characters()) {
        SCOPED_TRACE(c.name);
        const CharacterDescription& d = FighterTemplates::entry(FighterTemplates::keyOf(c)).description;
        GameObject* root = make(c);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, c.name);
        EXPECT_NE(root->getComponent<Rigidbody2D>(), nullptr);
        EXPECT_NE(root->getComponent<ManPlayer>(), nullptr);
        EXPECT_NE(root->getComponent<ManAI>(), nullptr);
        EXPECT_EQ(root->getComponent<FightCollider>(), nullptr) << "the root's tag is the fighter's";

        // When the fists are the weapons there is no separate weapon object, so no extra body is
        // expected even though hands are listed.
        int weapons = d.fistWeapons() ? 0 : static_cast<int>(d.weapon.hands.size());
        int bodies = 0;
        std::set<std::string> names;
        std::vector<GameObject*> parts;
        for (GameObject* child : root->transform.children()) {
            // The anchor is not a body part and has no numbers in specOf(), so the checks below
            // would fail on it.
            if (child->name == "ForceAnchor") continue;
            parts.push_back(child);
            // An edge hangs under its weapon, not under the root, so the outer loop alone would
            // miss it.
            if (child->name.rfind("Weapon", 0) == 0)
                for (GameObject* rider : child->transform.children())
                    if (rider->name.rfind("Edge", 0) == 0) parts.push_back(rider);
        }
        for (GameObject* child : parts) {
            auto* fc = child->getComponent<FightCollider>();
            ASSERT_NE(fc, nullptr) << child->name;
            names.insert(child->name);
            const PartSpec* spec = specOf(d, child->name);
            ASSERT_NE(spec, nullptr) << child->name;
            EXPECT_EQ(typeid(*fc), classOf(d, child->name)) << child->name;
            EXPECT_EQ(child->tag, spec->tag) << child->name;
            EXPECT_FLOAT_EQ(fc->damageRate, spec->damageRate) << child->name;
            EXPECT_FLOAT_EQ(fc->attackDamage, spec->attackDamage) << child->name;
            EXPECT_EQ(fc->ownerGameObject.get(), root) << child->name;
            EXPECT_NE(child->getComponent<SpriteRenderer>(), nullptr) << child->name;
            EXPECT_NE(child->getComponent<Collider2D>(), nullptr) << child->name;
            // Neither the torso child nor an edge adds to the count: the torso's body sits on the
            // root, the edge's on the weapon.
            if (child->getComponent<Rigidbody2D>()) ++bodies;
        }
        // Head 1, arms 2 x 3 and legs 2 x 3 make 13; a fighter with a weapon in each hand has 15.
        EXPECT_EQ(bodies, 13 + weapons) << "head, two arms and legs of three parts, and one body per weapon";
        for (const char* side : {"R", "L"}) {
            GameObject* weapon = root->transform.find((std::string("Weapon") + side).c_str());
            // A hand may be empty, and gauntlets are no weapon objects, so a missing one is not a
            // failure here; the body count above catches a lost one.
            if (!weapon) continue;
            // The edge is a second collider on the handle's body: one rigid weapon, no weld between.
            GameObject* edge = weapon->transform.find((std::string("Edge") + side).c_str());
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(edge->getComponent<Rigidbody2D>(), nullptr);
            EXPECT_EQ(edge->getComponent<Joint2D>(), nullptr);
            EXPECT_EQ(edge->getComponent<Collider2D>()->attachedRigidbody(),
                      weapon->getComponent<Rigidbody2D>());
            EXPECT_FLOAT_EQ(weapon->getComponent<Rigidbody2D>()->mass(), d.weapon.mass);
        }
        EXPECT_TRUE(names.count("Torso"));
        EXPECT_EQ(names.count("EdgeL"), d.holds("left") && !d.fistWeapons() ? 1u : 0u);
        // Fists hit like weapons only on the brawler, whose gauntlets are its weapons.
        EXPECT_EQ(root->transform.find("FistR")->tag, d.fistWeapons() ? "bodyWeaponAttack" : "bodyAttack");
        GameObject* head = root->transform.find("Head");
        ASSERT_NE(head, nullptr);
        EXPECT_NE(head->transform.find("HeadFront"), nullptr) << "the head style is a child sprite";
        EXPECT_EQ(head->transform.find("HeadFront")->getComponent<Rigidbody2D>(), nullptr);
    }
}

TEST(FighterTemplates, PartsHangFromTheirParentsByLimitedHingesAndTheWeaponIsWelded) {
    Harness h;
    for (const Character& c : CharacterManager::characters()) {
        SCOPED_TRACE(c.name);
        GameObject* root = make(c);
        auto* torso = root->getComponent<Rigidbody2D>();
        for (GameObject* child : root->transform.children()) {
            // Children without a body, such as Torso, are not joined to anything and have no entry
            // in PARENT.
            if (!child->getComponent<Rigidbody2D>()) continue;
            // An empty parent name means the root, whose body is the torso; WeaponR, for example,
            // leads to FistR.
            auto it = PARENT.find(child->name);
            ASSERT_NE(it, PARENT.end()) << child->name;
            Rigidbody2D* parent = it->second.empty()
                                      ? torso
                                      : root->transform.find(it->second.c_str())->getComponent<Rigidbody2D>();
            auto* hinge = child->getComponent<HingeJoint2D>();
            auto* weld = child->getComponent<FixedJoint2D>();
            bool weaponPart = child->name.rfind("Weapon", 0) == 0;
            if (weaponPart) {
                ASSERT_NE(weld, nullptr) << child->name;
                EXPECT_EQ(hinge, nullptr);
                EXPECT_EQ(weld->connectedBody(), parent) << child->name;
            } else {
                ASSERT_NE(hinge, nullptr) << child->name;
                EXPECT_EQ(weld, nullptr);
                EXPECT_EQ(hinge->connectedBody(), parent) << child->name;
                EXPECT_TRUE(hinge->useLimits()) << child->name;
                // Equal limits would freeze the joint, and swapped ones would leave no valid
                // angle.
                EXPECT_LT(hinge->lowerAngle(), hinge->upperAngle()) << child->name;
            }
        }
    }
}

TEST(FighterTemplates, LeftLimbsMirrorTheRightOnesLimits) {
    Harness h;
    GameObject* root = make(CharacterManager::findCharacterById(0));
    const JointSpec& j = FighterTemplates::entry("knight").description.joints;
    auto* r = root->transform.find("ForeArmR")->getComponent<HingeJoint2D>();
    auto* l = root->transform.find("ForeArmL")->getComponent<HingeJoint2D>();
    EXPECT_FLOAT_EQ(r->lowerAngle(), j.elbow[0]);
    EXPECT_FLOAT_EQ(r->upperAngle(), j.elbow[1]);
    // Mirroring negates both limits and swaps them, so the lower stays below the upper: -5 to 150
    // on the right becomes -150 to 5 on the left.
    EXPECT_FLOAT_EQ(l->lowerAngle(), -j.elbow[1]);
    EXPECT_FLOAT_EQ(l->upperAngle(), -j.elbow[0]);
}

TEST(FighterTemplates, EachCopyIsOneNegativeCollisionGroupOfItsOwn) {
    Harness h;
    const Character& c = CharacterManager::findCharacterById(2);
    std::set<int> groups;
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* root = make(c);
        std::set<int> mine;
        for (Collider2D* col : root->getComponentsInChildren<Collider2D>())
            mine.insert(col->groupIndex());
        ASSERT_EQ(mine.size(), 1u) << "every part of one fighter in one group";
        EXPECT_LT(*mine.begin(), 0) << "negative: its parts never touch each other";
        groups.insert(*mine.begin());
    }
    EXPECT_EQ(groups.size(), 2u) << "two copies, two groups: they do touch each other";
    // Every part meets every part of another fighter, a forearm another's thigh as well.
    GameObject* a = make(c);
    GameObject* b = make(c);
    // The groups differ here, so the category and mask bits decide. Both sides must accept the
    // other for a contact, hence the test in both directions.
    for (Collider2D* x : a->getComponentsInChildren<Collider2D>())
        for (Collider2D* y : b->getComponentsInChildren<Collider2D>())
            EXPECT_TRUE((x->maskBits() & y->categoryBits()) && (y->maskBits() & x->categoryBits()))
                << x->gameObject()->name << " / " << y->gameObject()->name;
}

TEST(FighterTemplates, SteeringAndBehaviourAreWiredToTheParts) {
    Harness h;
    for (const Character& c : CharacterManager::characters()) {
        SCOPED_TRACE(c.name);
        const CharacterDescription& d = FighterTemplates::entry(FighterTemplates::keyOf(c)).description;
        GameObject* root = make(c);
        auto* player = root->getComponent<ManPlayer>();
        auto* ai = root->getComponent<ManAI>();
        ASSERT_NE(player->forceAnchor.get(), nullptr);
        EXPECT_EQ(player->forceAnchor->transform.parent(), root);
        EXPECT_EQ(ai->forceAnchor.get(), player->forceAnchor.get());
        // Counts hands, not weapon objects: with gauntlets the fists themselves are listed as
        // weapons, unlike in the body count of the first test.
        size_t expectWeapons = d.weapon.hands.size();
        ASSERT_EQ(player->weapons.size(), expectWeapons);
        ASSERT_EQ(ai->weapons.size(), expectWeapons);
        for (const WeaponProp& w : player->weapons) {
            ASSERT_NE(w.weapon.get(), nullptr);
            ASSERT_NE(w.anchor.get(), nullptr);
            EXPECT_EQ(w.anchor->transform.parent(), w.weapon->gameObject())
                << "the anchor rides on the weapon";
            const std::string& body = w.weapon->gameObject()->name;
            // 4 and 6 are the lengths of Fist and Weapon, which cuts off the side letter.
            EXPECT_EQ(body.substr(0, d.fistWeapons() ? 4 : 6), d.fistWeapons() ? "Fist" : "Weapon");
        }
        // Four segments on each side: upper arm, forearm, thigh and shin; the fists and feet are
        // in attackBodys instead.
        EXPECT_EQ(player->bodies.size(), 8u) << "upper and lower arms and legs";
        ASSERT_EQ(ai->attackBodys.size(), 4u) << "fists and feet";
        for (const Ref<GameObject>& limb : ai->attackBodys)
            EXPECT_NE(limb->getComponent<Rigidbody2D>(), nullptr);
        EXPECT_NE(root->getComponent<RagdollGuard>(), nullptr);
    }
}

TEST(FighterTemplates, StatsFollowTheCatalogueRatings) {
    // A weapon edge (the brawler's gauntlet) deals 1.6 x the attack rating, and every kind of part
    // takes the same base multiple of (1.6 - defence / 10) on every character.
    Harness h;
    const auto& all = CharacterManager::characters();
    // The share of damage taken falls as defence rises: a defence of 10 gives a factor of 0.6, one
    // of 0 gives 1.6.
    auto factor = [](const Character& c) { return 1.6f - c.defendValue / 10; };
    const CharacterDescription& first = FighterTemplates::entry(FighterTemplates::keyOf(all[0])).description;
    auto rates = [](const CharacterDescription& d) {
        return std::map<std::string, float>{{"head", d.parts.head.damageRate},
                                            {"torso", d.parts.torso.damageRate},
                                            {"limb", d.parts.limb.damageRate},
                                            {"fist", d.parts.fist.damageRate},
                                            {"foot", d.parts.foot.damageRate}};
    };
    std::map<std::string, float> base;
    // Divides the first character's defence out of its rates; what is left must be shared by the
    // others.
    for (auto& [k, v] : rates(first))
        base[k] = v / factor(all[0]);
    EXPECT_GT(base["head"], base["torso"]);
    EXPECT_GT(base["torso"], base["limb"]);
    for (const Character& c : all) {
        SCOPED_TRACE(c.name);
        const CharacterDescription& d = FighterTemplates::entry(FighterTemplates::keyOf(c)).description;
        // A gauntlet deals 0.85 of what an edge would, and the division undoes that: for an attack
        // rating of 5 an edge deals 8, a gauntlet 6.8, and 6.8 / 0.85 is 8 again.
        float edge = d.fistWeapons() ? d.parts.fist.attackDamage / 0.85f : d.parts.edge.attackDamage;
        EXPECT_NEAR(edge, 1.6f * c.attackValue, 0.02f);
        for (auto& [k, v] : rates(d))
            EXPECT_NEAR(v, base[k] * factor(c), 0.002f) << k;
        if (!d.fistWeapons()) {
            EXPECT_LT(d.parts.fist.attackDamage, d.parts.edge.attackDamage);
        }
    }
    // Higher attack, more damage; higher defence, less taken.
    const CharacterDescription& knight = FighterTemplates::entry("knight").description;
    const CharacterDescription& rogue = FighterTemplates::entry("rogue").description;
    // The loop above would also pass if all ratings were equal, so this pins a real difference
    // between two fighters.
    EXPECT_LT(knight.parts.edge.attackDamage, rogue.parts.edge.attackDamage);
    EXPECT_LT(knight.parts.torso.damageRate, rogue.parts.torso.damageRate);
}

TEST(FighterTemplates, ACopyMovedAndScaledBeforeItsFirstStepStaysInOnePiece) {
    Harness h;
    GameObject* root = make(CharacterManager::findCharacterById(4));
    // Moved and scaled before a step has run, so the bodies and joints must take up the new
    // transform rather than the one they were made with.
    root->transform.setPosition({3, 2, 0});
    root->transform.setLocalScale({1.25f, 1.25f, 1});
    // Without this the AI could push the fighter, and the position checks would mean nothing.
    root->getComponent<ManAI>()->setEnabled(false);
    // Taken before the run, as the simulation may move the head; local, so the root's scale is not
    // in it yet.
    Vec2 headLocal = root->transform.find("Head")->transform.localPosition().xy();
    // Ten steps of 0.02 s are 0.2 s. Falling freely at 9.8 would move the torso by about 0.2, far
    // beyond the 0.001 allowed, so gravity must not act on it.
    h.runFrames(10, 0.02);
    auto* torso = root->getComponent<Rigidbody2D>();
    EXPECT_NEAR(torso->position().x, 3, 1e-3f);
    EXPECT_NEAR(torso->position().y, 2, 1e-3f);
    Vec2 head = root->transform.find("Head")->getComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(head.x, 3 + headLocal.x * 1.25f, 1e-3f);
    EXPECT_NEAR(head.y, 2 + headLocal.y * 1.25f, 1e-3f) << "scaled with the root";
    for (HingeJoint2D* j : root->getComponentsInChildren<HingeJoint2D>()) {
        ASSERT_TRUE(j->isAttached()) << j->gameObject()->name;
        // Each anchor is local to its own body, so both are brought to world space before
        // comparing. Anchors not scaled with the parts would leave a gap here.
        Vec2 a = j->transform().transformPoint(j->anchor());
        Vec2 b = j->connectedBody()->transform().transformPoint(j->connectedAnchor());
        EXPECT_LT((a - b).magnitude(), 1e-3f) << j->gameObject()->name;
    }
    EXPECT_LT(torso->velocity().magnitude(), 1e-3f) << "a fighter left alone does not push itself apart";
}

TEST(FighterTemplates, PortraitsArePaintedFromTheFighter) {
    Harness h;
    for (const Character& c : CharacterManager::characters()) {
        SCOPED_TRACE(c.name);
        auto image = Resources::load<Sprite>(c.image);
        auto head = Resources::load<Sprite>(c.head);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(image->rect().height, FighterTemplates::PORTRAIT_HEIGHT);
        int opaque = 0;
        const auto fig = image->pixels();
        // Four bytes per pixel with alpha last, so starting at 3 and stepping by 4 visits alpha
        // values alone; each fully opaque one adds 1.
        for (size_t i = 3; i < fig.size(); i += 4)
            opaque += fig[i] == 255;
        // size / 4 is the number of pixels. A picture of 20000 pixels needs more than 2000 and
        // fewer than 10000 opaque ones.
        EXPECT_GT(opaque, static_cast<int>(fig.size() / 4 / 10)) << "a figure, not an empty picture";
        EXPECT_LT(opaque, static_cast<int>(fig.size() / 4 / 2)) << "standing on a clear background";
        EXPECT_EQ(head->rect().width, FighterTemplates::HEAD_PORTRAIT_SIZE);
        // Opaque in the middle (the head), clear in the corners.
        const auto px = head->pixels();
        int s = static_cast<int>(head->rect().width);
        // Rows are s pixels wide: with s = 64 the pixel at 1, 1 has index 65, and its alpha is at
        // index 263.
        auto alpha = [&](int x, int y) { return px[static_cast<size_t>(y * s + x) * 4 + 3]; };
        EXPECT_EQ(alpha(s / 2, s / 2), 255);
        EXPECT_EQ(alpha(1, 1), 0);
    }
}
