// The first battle's guide on five screen shapes (16:9, 20:9, 21:9, 4:3 and an 844x390 phone): its
// card keeps clear of both fighters, and the demonstration's finger, ring and arrow, over a whole
// press-drag-lift round, stay on the open floor: off both fighters and off the card's words.
#include "battle/level/guide_hand.h"
#include "battle/level/guide_panel.h"
#include "battle/level/one_level_scene.h"
#include "combat/man.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "support/clean_process.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// The box starts inside out, so the first point added sets all four edges, and a box nothing was
// added to overlaps nothing.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // A positive r grows the point into a square of side 2r around it.
    void add(Vec2 p, float r = 0) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
    // Two opposite corners are enough to take in b, but b must already hold a point: the corners
    // of an empty box lie at 1e9 and -1e9 and would stretch this one over everything.
    void add(const Box& b) { add(Vec2{b.x0, b.y0}), add(Vec2{b.x1, b.y1}); }
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "]";
}

// Screen box of a UI object, which must carry a RectTransform. Two opposite corners describe a
// rect whose sides run parallel to the screen's, and Box::add sorts them, so their order does not
// matter.
Box boxOf(const GameObject* go) {
    const auto* rt = go->getComponent<RectTransform>();
    Rect r = rt->rect();
    Box b;
    b.add(RectTransformUtility::localPointToScreenPoint(*rt, {r.x, r.y}));
    b.add(RectTransformUtility::localPointToScreenPoint(*rt, {r.x + r.width, r.y + r.height}));
    return b;
}

// Widens box by the sprite on go, then recurses into its children. An object without a sprite adds
// nothing itself, but its children are still visited. A 300x400 sprite at 100 pixels per unit and
// scale 1 has a diagonal of 500 pixels and so reaches 2.5 units each way.
void addRenderers(const GameObject* go, const Camera& cam, Box& box) {
    if (const auto* r = go->getComponent<SpriteRenderer>(); r && r->sprite) {
        const Rect s = r->sprite->rect();
        const Vec3 scale = go->transform.lossyScale();
        // Half the sprite's diagonal, in world units: whatever its rotation, it lies inside.
        const float reach = std::hypot(s.width, s.height) * 0.5f / r->sprite->pixelsPerUnit() *
                            std::max(std::abs(scale.x), std::abs(scale.y));
        const Vec3 at = go->transform.position();
        Vec3 a = cam.worldToScreenPoint({at.x - reach, at.y - reach, 0});
        Vec3 b = cam.worldToScreenPoint({at.x + reach, at.y + reach, 0});
        box.add(Vec2{a.x, a.y}), box.add(Vec2{b.x, b.y});
    }
    for (const GameObject* c : go->transform.children())
        addRenderers(c, cam, box);
}

} // namespace

TEST(GuidePanel, KeepsClearOfBothFightersAndShowsTheDragOnTheOpenFloor) {
    const struct { int w, h; } sizes[] = {{1920, 1080}, {2400, 1080}, {2520, 1080}, {1440, 1080}, {844, 390}};
    for (const auto& size : sizes) {
        // Each shape needs a fresh profile, or the guide would count as finished after the first.
        resetProcessState();
        UiHarness ui(size.w, size.h);
        const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
        OneLevelScene::settings() = {0, 0, false, -1};
        ASSERT_TRUE(ui.loadScene(OneLevelScene::NAME));
        OneLevelScene::settings() = {};
        ui.runSeconds(1);
        GameObject* guide = GameObject::find("UserGuide");
        ASSERT_NE(guide, nullptr) << "a fresh profile's first battle shows the guide, " << where;
        std::vector<Box> fighters;
        for (Man* m : ui.engine().findObjectsOfType<Man>()) {
            // A fighter can carry more than one Man component, so the disabled ones are passed
            // over.
            if (!m->enabled() || !m->gameObject()->activeInHierarchy()) continue; // one per fighter
            Box b;
            addRenderers(m->gameObject(), *Camera::main(), b);
            fighters.push_back(b);
        }
        // With an empty list the overlap loop below would pass without checking anything.
        ASSERT_EQ(fighters.size(), 2u) << where;
        const Box card = boxOf(GameObject::find("GuideCard"));
        // The demonstration over one whole round of the hand.
        Box demo;
        auto* hand = ui.harness().findComponent<GuideHand>();
        ASSERT_NE(hand, nullptr);
        // Counts 60 frames to a second, plus one for the fraction the cast drops. Every position
        // goes into one box, so the checks below also cover the space between the places the parts
        // visit.
        for (int i = 0; i < static_cast<int>(GuideHand::PERIOD * 60) + 1; ++i) {
            ui.frame();
            for (const char* part : {"GuideFinger", "GuideRing", "GuideArrow"})
                demo.add(boxOf(GameObject::find(part)));
        }
        const Box screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        for (const Box& f : fighters) {
            EXPECT_FALSE(card.overlaps(f))
                << "the card " << card << " covers a fighter " << f << " at " << where;
            EXPECT_FALSE(demo.overlaps(f))
                << "the finger " << demo << " crosses a fighter " << f << " at " << where;
        }
        EXPECT_FALSE(demo.overlaps(card))
            << "the finger " << demo << " passes over the card " << card << " at " << where;
        EXPECT_TRUE(demo.x0 >= screen.x0 && demo.y0 >= screen.y0 && demo.x1 <= screen.x1 &&
                    demo.y1 <= screen.y1)
            << demo << " leaves the screen at " << where;
        // The guide holds time at 0, so the normal scale is put back before the next shape or
        // test.
        Time::setTimeScale(1);
    }
}
