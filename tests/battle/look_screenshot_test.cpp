// Pictures of how a fight looks, for a person to judge: every arena theme mid-fight on a
// 1920x1080 and a 2400x1080 screen, the eight fighters standing on each theme (the contrast
// sheet), a hit frame with its shake and number, and the K.O. banner. Written only when
// FLAIL_SCREENSHOTS names a folder.
#include "battle/arena.h"
#include "battle/endless/one_endless_scene.h"
#include "battle/hit_feel.h"
#include "battle/knock_out.h"
#include "battle/level/level_runner.h"
#include "combat/character_manager.h"
#include "combat/man.h"
#include "content/arenas/arena_theme.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace flail;
using namespace flail::test;

namespace {

// A scene builder takes no arguments, so the theme for the next sheet is handed over through this
// pointer. It must be set before the scene is loaded.
const ArenaTheme* g_sheetTheme = &ArenaThemes::classic();

/// The eight characters in two rows on one theme's floor, standing still (no one steers them).
void buildSheet() {
    const ArenaTheme& t = *g_sheetTheme;
    Camera* cam = Arena::camera(7.5f);
    Arena::paintSky(cam, t);
    Arena::build(15, 8.5f, t);
    Arena::surroundings(15, 8.5f, t);
    Arena::ambience(15, 8.5f, t);
    const auto& all = CharacterManager::characters();
    for (size_t i = 0; i < all.size(); ++i) {
        // Columns at x = -8.7, -2.9, 2.9 and 8.7, four to a row: the first four stand at y = 3.2
        // and the others at -3.2. Character 5 is at (-2.9, -3.2). A ninth would land on the place
        // of the fifth.
        float x = -8.7f + static_cast<float>(i % 4) * 5.8f, y = i < 4 ? 3.2f : -3.2f;
        // Disabling the fighter keeps it in its pose for the comparison. A spawn that gives
        // nothing back leaves its place empty.
        if (Man* m = Arena::spawn(all[i].id, {x, y}, false, "AI", 100)) m->setEnabled(false);
    }
}
// Registered when the program starts, so loadScene can find the sheet by name like any other
// scene.
RegisterScene g_sheet("LookContactSheet", &buildSheet);

// Makes a theme's name fit for a file name: "Red Sand" would become "red_sand". The cast to
// unsigned char matters because tolower is undefined for negative values, which a plain char may
// hold.
std::string slug(std::string name) {
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string file(const char* dir, const std::string& name) {
    return (std::filesystem::path(dir) / (name + ".png")).string();
}

/// Runs the loaded scene until `until` holds (or `limit` s pass), then draws two frames and
/// saves the last.
bool shootWhen(UiHarness& ui, const std::string& path, double limit, const std::function<bool()>& until) {
    ui.presentation().setDrawEnabled(false);
    bool ready = false;
    for (int i = 0; i < static_cast<int>(limit * 60) && !ready; ++i) {
        ui.frame();
        // Asked after every undrawn frame. The saved picture is the second drawn frame after the
        // one where this held, so a condition for a short effect has to catch it at its very
        // start.
        ready = until();
    }
    ui.presentation().setDrawEnabled(true);
    ui.frame();
    ui.frame();
    // Saved whether or not the condition was met; the returned flag tells the two apart.
    ui.presentation().saveScreenshot(path);
    Time::setTimeScale(1);
    return ready;
}

// Sets up a level fight steered by the bot with the guide already finished. The profile and the
// settings must be complete before loadScene, and the settings return to their defaults straight
// after it.
void loadLevel(UiHarness& ui, int level) {
    EventService::Instance().ClearAll();
    OneLevelMode::saveLevelCurrent(level);
    Data::setUserGuideFinish();
    OneLevelScene::settings() = {};
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().tapGuide = 0;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    ui.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
}

} // namespace

TEST(LookScreenshots, ThemesMidFightContactSheetHitAndKnockOut) {
    const char* dir = std::getenv("FLAIL_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the arena and fight-feel screenshots";
    std::filesystem::create_directories(dir);
    const int count = OneLevelMode::getLevelCount();
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}}) {
        const std::string size = "_" + std::to_string(w) + "x" + std::to_string(h);
        ArenaThemeId last = ArenaThemeId::Classic;
        for (int level = 0; level < count; ++level) {
            const ArenaTheme& t = ArenaThemes::forLevel(level);
            // A picture is taken only where the theme differs from that of the level before, with
            // Classic standing in before level 0. A run of levels that share a theme is thus not
            // fought over and over.
            if (t.id == last) continue;
            last = t.id;
            UiHarness ui(w, h, true);
            loadLevel(ui, level);
            double t0 = Time::realtimeSinceStartup();
            EXPECT_TRUE(shootWhen(ui, file(dir, std::string("theme_") + slug(t.name) + size), 20,
                                  [&] { return Time::realtimeSinceStartup() - t0 > 6.5; }));
        }
        {
            // The endless arena has a theme of its own that no level number leads to, so it is
            // loaded through its own scene and settings.
            UiHarness ui(w, h, true);
            EventService::Instance().ClearAll();
            OneEndlessScene::settings() = {};
            OneEndlessScene::settings().bot = 1;
            OneEndlessScene::settings().print = false;
            OneEndlessScene::settings().quitAfterResult = -1;
            ui.loadScene(OneEndlessScene::NAME);
            OneEndlessScene::settings() = {};
            double t0 = Time::realtimeSinceStartup();
            EXPECT_TRUE(shootWhen(ui,
                                  file(dir, std::string("theme_") + slug(ArenaThemes::endless().name) + size),
                                  20, [&] { return Time::realtimeSinceStartup() - t0 > 7; }));
        }
    }
    for (const ArenaTheme& t : ArenaThemes::all()) {
        UiHarness ui(1920, 1080, true);
        // Set before the load, because buildSheet reads the pointer while the scene is being
        // built.
        g_sheetTheme = &t;
        ui.loadScene("LookContactSheet");
        // Nothing has to happen on the sheet, so the condition holds at once: one undrawn frame,
        // then the two drawn ones.
        EXPECT_TRUE(shootWhen(ui, file(dir, std::string("sheet_") + slug(t.name)), 1, [] { return true; }));
    }
    {
        UiHarness ui(1920, 1080, true);
        loadLevel(ui, 0);
        ui.frame();
        auto* feel = ui.harness().findComponent<HitFeel>();
        ASSERT_NE(feel, nullptr);
        // A hit of some weight, caught on its frame.
        EXPECT_TRUE(shootWhen(ui, file(dir, "hit_frame"), 60, [&] {
            // At 60 frames a second a frame lasts about 0.017 s, so less than 0.02 s gone from the
            // shake means it began on this frame or the one before. The offset above 0.15 passes
            // over light hits, whose shake would hardly show in a still picture.
            return feel->hitsSeen() > 0 && feel->shakeLeft() > HitFeel::SHAKE_TIME - 0.02f &&
                   std::hypot(feel->shakeOffset().x, feel->shakeOffset().y) > 0.15f;
        }));
    }
    {
        UiHarness ui(1920, 1080, true);
        loadLevel(ui, 0);
        ui.frame();
        auto* ko = ui.harness().findComponent<KnockOut>();
        ASSERT_NE(ko, nullptr);
        // Waits a quarter of a second after the banner appears, so that it is not caught in its
        // first moments. The 120 s leave the bot time to finish the fight.
        EXPECT_TRUE(
            shootWhen(ui, file(dir, "knock_out"), 120, [&] { return ko->shown() && ko->since() > 0.25f; }));
    }
}
