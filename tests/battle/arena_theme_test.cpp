// The arena themes: the walls stand in the same places with the same shapes in every theme,
// the levels reach all four level themes in runs, the endless battle has its own, the ambient
// motes move in real time without a body among them, and the land past the walls fades into the
// sky before any view can reach its end.
#include "battle/arena.h"
#include "battle/arena_ambience.h"
#include "combat/constants.h"
#include "content/arenas/arena_art.h"
#include "content/arenas/arena_theme.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "support/harness.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

struct WallShape {
    std::string name;
    Vec3 position, scaleOfLook;
    Vec2 size, offset;
    float friction, bounciness;
    bool operator==(const WallShape&) const = default;
};

std::vector<WallShape> wallsOf(const ArenaTheme& theme, float hw, float hh) {
    Harness h;
    Arena::build(hw, hh, theme);
    std::vector<WallShape> out;
    for (GameObject* w : GameObject::findGameObjectsWithTag(Constants::Tag::TAG_BOUNDER)) {
        auto* box = w->getComponent<BoxCollider2D>();
        EXPECT_NE(box, nullptr);
        if (!box) continue;
        GameObject* look = nullptr;
        for (GameObject* c : w->transform.children())
            if (c->name == "Look") look = c;
        EXPECT_NE(look, nullptr);
        out.push_back({w->name, w->transform.position(), look ? look->transform.localScale() : Vec3{},
                       box->size(), box->offset(), box->friction(), box->bounciness()});
    }
    return out;
}

} // namespace

TEST(ArenaThemes, WallsKeepTheirPlacesAndShapesInEveryTheme) {
    for (Vec2 half : {Vec2{15, 8.5f}, Vec2{16, 8.5f}}) {
        const std::vector<WallShape> classic = wallsOf(ArenaThemes::classic(), half.x, half.y);
        ASSERT_EQ(classic.size(), 4u);
        for (const ArenaTheme& t : ArenaThemes::all()) {
            std::vector<WallShape> themed = wallsOf(t, half.x, half.y);
            EXPECT_EQ(themed, classic) << t.name;
        }
        // And where they are: just outside the floor, one unit thick.
        for (const WallShape& w : classic)
            if (w.name == "WallLeft") {
                EXPECT_FLOAT_EQ(w.position.x, -half.x - Arena::WALL / 2);
            }
    }
}

TEST(ArenaThemes, NothingButTheWallsCollides) {
    for (const ArenaTheme& t : ArenaThemes::all()) {
        Harness h;
        Arena::build(15, 8.5f, t);
        Arena::surroundings(15, 8.5f, t);
        Arena::ambience(15, 8.5f, t);
        h.frame();
        int boxes = 0;
        for (BoxCollider2D* b : h.engine().findObjectsOfType<BoxCollider2D>()) {
            ++boxes;
            EXPECT_EQ(b->gameObject()->tag, Constants::Tag::TAG_BOUNDER)
                << t.name << " " << b->gameObject()->name;
        }
        EXPECT_EQ(boxes, 4) << t.name;
        EXPECT_TRUE(h.engine().findObjectsOfType<Rigidbody2D>().empty()) << t.name;
    }
}

TEST(ArenaThemes, LevelsRunThroughTheFourThemesAndEndlessHasItsOwn) {
    ASSERT_EQ(ArenaThemes::all().size(), 5u);
    // The campaign: four runs of ten, in the order all() lists them, never back and forth.
    std::vector<ArenaThemeId> seen;
    for (int i = 0; i < 4 * ArenaThemes::LEVELS_PER_THEME; ++i) {
        ArenaThemeId id = ArenaThemes::forLevel(i).id;
        EXPECT_EQ(id, ArenaThemes::all()[static_cast<size_t>(i / ArenaThemes::LEVELS_PER_THEME)].id) << i;
        if (seen.empty() || seen.back() != id) seen.push_back(id);
    }
    EXPECT_EQ(seen.size(), 4u);
    // Levels added after the last take its theme; no earlier level changes (the mapping does not
    // depend on how many levels there are). A negative index is the first level's.
    EXPECT_EQ(ArenaThemes::forLevel(40).id, ArenaThemeId::NightRooftop);
    EXPECT_EQ(ArenaThemes::forLevel(999).id, ArenaThemeId::NightRooftop);
    EXPECT_EQ(ArenaThemes::forLevel(-3).id, ArenaThemeId::DuskMeadow);
    EXPECT_EQ(ArenaThemes::endless().id, ArenaThemeId::SandPit);
}

TEST(ArenaThemes, TheFloorPicturesCoverTheFloorExactly) {
    const float hw = 15, hh = 8.5f;
    for (const ArenaTheme& t : ArenaThemes::all()) {
        Harness h;
        float area = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const ArenaArt::FloorPiece& p : ArenaArt::floor(t, hw, hh)) {
            Vec2 s = p.sprite->size();
            area += s.x * s.y;
            minX = std::min(minX, p.centre.x - s.x / 2);
            maxX = std::max(maxX, p.centre.x + s.x / 2);
            minY = std::min(minY, p.centre.y - s.y / 2);
            maxY = std::max(maxY, p.centre.y + s.y / 2);
        }
        EXPECT_NEAR(area, hw * 2 * hh * 2, 0.05f) << t.name;
        EXPECT_NEAR(minX, -hw, 0.02f);
        EXPECT_NEAR(maxX, hw, 0.02f);
        EXPECT_NEAR(minY, -hh, 0.02f);
        EXPECT_NEAR(maxY, hh, 0.02f);
    }
}

TEST(ArenaThemes, MotesDriftInRealTimeThroughSlowMotionStayOverTheFloorAndHoldWhilePaused) {
    for (const ArenaTheme& t : ArenaThemes::all()) {
        Harness h;
        Arena::ambience(15, 8.5f, t);
        auto* a = h.findComponent<ArenaAmbience>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->moteCount(), static_cast<size_t>(ArenaAmbience::MOTES));
        h.frame();
        auto snapshot = [&] {
            std::vector<std::pair<Vec3, float>> s;
            for (GameObject* c : a->transform().children())
                s.push_back({c->transform.position(), c->getComponent<SpriteRenderer>()->color.a});
            return s;
        };
        auto before = snapshot();
        Time::setTimeScale(0.2f);
        h.runFrames(30);
        Time::setTimeScale(1);
        auto after = snapshot();
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) ++changed;
            EXPECT_LE(std::abs(after[i].first.x), 15 + 1.5f) << t.name;
            EXPECT_LE(std::abs(after[i].first.y), 8.5f + 1.5f) << t.name;
        }
        // Roof beacons stand and blink; everything else wanders.
        EXPECT_GT(changed, t.ambience == Ambience::CityLights ? 0 : ArenaAmbience::MOTES / 2) << t.name;

        // The pause screen holds them where they are; leaving it lets them go on.
        EventService::Instance().GetEvent<MessageImp::PAUSE>().Publish();
        auto paused = snapshot();
        h.runFrames(30);
        EXPECT_EQ(snapshot(), paused) << t.name;
        EventService::Instance().GetEvent<MessageImp::UNPAUSE>().Publish();
        h.runFrames(30);
        EXPECT_NE(snapshot(), paused) << t.name;
    }
    Harness h;
    Arena::ambience(15, 8.5f, ArenaThemes::classic());
    EXPECT_EQ(h.findComponent<ArenaAmbience>(), nullptr);
}

// The battle camera may stand 12 units right and 7 up with 11 units above and below: on the
// widest and the narrowest screens, past the land round the walls there is only the theme's
// sky (no edge where the tiles stop), while next to the walls the land shows.
TEST(ArenaThemes, TheWidestViewPastTheWallsFadesIntoTheSky) {
    std::vector<ArenaTheme> themes(ArenaThemes::all().begin(), ArenaThemes::all().end());
    themes.push_back(ArenaThemes::classic());
    for (Vec2 screenSize : {Vec2{1200, 540}, Vec2{720, 540}}) // 20:9 and 4:3
        for (const ArenaTheme& t : themes) {
            UiHarness ui(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), true);
            Camera* cam = Arena::camera(11);
            Arena::paintSky(cam, t);
            cam->transform().setPosition({12, 7, -10});
            Arena::build(15, 8.5f, t);
            Arena::surroundings(15, 8.5f, t);
            ui.frame();
            const Color32 sky = Color32::from(Arena::skyOf(t));
            auto near = [&](Vec2 world) {
                Vec3 s = cam->worldToScreenPoint(Vec3(world));
                Color32 c = ui.pixelAt({s.x, s.y});
                return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b);
            };
            const Arena::Surround sr = Arena::surroundFor(15, 8.5f);
            const std::string what = std::string(t.name) + " " + std::to_string(screenSize.x);
            // Beyond the fade, out to the view's edges, along a row and a column.
            const Vec3 corner = cam->screenToWorldPoint({screenSize.x - 1, screenSize.y - 1, 0});
            for (float x = sr.fadeEnd.x; x < corner.x; x += 0.25f)
                ASSERT_LE(near({x, 0}), 6) << what << " x " << x;
            for (float y = sr.fadeEnd.y; y < corner.y; y += 0.25f)
                ASSERT_LE(near({20, y}), 6) << what << " y " << y;
            // Next to the right and the top wall, where the darkening starts, the land shows.
            int right = 0, top = 0;
            for (float along = -8; along <= 8; along += 0.25f) {
                right = std::max(right, near({sr.fadeStart.x + 0.2f, along}));
                top = std::max(top, near({along + 8, sr.fadeStart.y + 0.2f}));
            }
            EXPECT_GT(right, 12) << what;
            EXPECT_GT(top, 12) << what;
        }
}
