// Pictures for a person to look at: "Duel" mid-fight and at a death burst, "Crowd", and the
// eight fighters' portraits. Written only when FLAIL_SCREENSHOTS names a folder (they are not
// part of the normal run).
#include "combat/character_manager.h"
#include "combat/man.h"
#include "content/fighters/fighter_art.h"
#include "content/fighters/fighter_templates.h"
#include "engine/render/raster/png_writer.h"
#include "sandbox/crowd_scene.h"
#include "sandbox/duel_referee.h"
#include "sandbox/duel_scene.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace flail;
using namespace flail::test;

namespace {

// Null while the variable is unset, and both tests take that null as the signal to skip before
// they create a folder or load a scene.
const char* screenshotDir() {
    return std::getenv("FLAIL_SCREENSHOTS");
}

// One picture of a duel: the file name inside the folder, the two catalogue ids, the seed, and
// when to take it. The row with -0.45 plays until the referee has an outcome and then 0.45 s more.
// It shares ids 0 and 3 and seed 11 with the first row.
struct Shot {
    const char* file;
    int player, opponent;
    uint32_t seed;
    double seconds; // < 0: at the first death, plus -seconds
};

} // namespace

TEST(DuelScreenshots, MidFightAndDeathBurst) {
    const char* dir = screenshotDir();
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the Duel screenshots";
    std::filesystem::create_directories(dir);
    const Shot shots[] = {
        {"duel_mid_fight.png", 0, 3, 11, 4.0},     {"duel_mid_fight_2.png", 4, 7, 12, 6.0},
        {"duel_mid_fight_3.png", 5, 6, 13, 3.0},   {"duel_mid_fight_4.png", 1, 2, 14, 5.0},
        {"duel_death_burst.png", 0, 3, 11, -0.45},
    };
    for (const Shot& s : shots) {
        HarnessOptions o;
        o.seed = s.seed;
        UiHarness ui(1280, 720, true, o);
        // The settings are shared by every load, so each shot starts from the defaults and then
        // changes only what it needs. They must be in place before loadScene.
        DuelScene::settings() = {};
        DuelScene::settings().playerCharacter = s.player;
        DuelScene::settings().opponentCharacter = s.opponent;
        DuelScene::settings().bot = DuelBot::Always;
        DuelScene::settings().print = false;
        ASSERT_TRUE(ui.loadScene(DuelScene::NAME));
        ui.presentation().setDrawEnabled(false); // only the frame that is kept is drawn
        ui.frame();
        auto* referee = ui.harness().findComponent<DuelReferee>();
        ASSERT_NE(referee, nullptr);
        if (s.seconds >= 0) {
            ui.runSeconds(s.seconds);
        } else {
            // At most 60 * 90 = 5400 frames, which is 90 s at 60 frames a second, so a duel that
            // never ends cannot hang the test.
            for (int i = 0; i < 60 * 90 && referee->result().outcome == DuelReferee::Outcome::Undecided; ++i)
                ui.frame();
            // Reaching the cap undecided fails here, before a picture without any death is saved
            // under the burst's name.
            ASSERT_NE(referee->result().outcome, DuelReferee::Outcome::Undecided);
            ui.runSeconds(-s.seconds);
        }
        // The frames so far were not drawn, so one more has to be played with drawing on before
        // there is a picture to save.
        ui.presentation().setDrawEnabled(true);
        ui.frame();
        std::string path = (std::filesystem::path(dir) / s.file).string();
        EXPECT_TRUE(ui.presentation().saveScreenshot(path)) << path;
    }
    // The settings outlive the harness, so the defaults go back for whichever test loads "Duel"
    // next.
    DuelScene::settings() = {};
}

TEST(DuelScreenshots, CrowdAndPortraits) {
    const char* dir = screenshotDir();
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the pictures";
    std::filesystem::create_directories(dir);
    {
        UiHarness ui(1280, 720, true);
        CrowdScene::settings() = {};
        ASSERT_TRUE(ui.loadScene(CrowdScene::NAME));
        ui.presentation().setDrawEnabled(false);
        ui.runSeconds(8);
        ui.presentation().setDrawEnabled(true);
        ui.frame();
        EXPECT_TRUE(ui.presentation().saveScreenshot((std::filesystem::path(dir) / "crowd.png").string()));
    }
    // The eight in two rows: each full figure over its head portrait.
    const int figureHeight = 480, cellW = 560,
              cellH = figureHeight + FighterTemplates::HEAD_PORTRAIT_SIZE + 30;
    PixelBuffer sheet(cellW * 4, cellH * 2, Color::hex(0x1D2545));
    int i = 0;
    for (const Character& c : CharacterManager::characters()) {
        const FighterTemplates::Entry& e = FighterTemplates::entry(FighterTemplates::keyOf(c));
        PixelBuffer figure = FighterArt::portrait(e.description, e.layout, figureHeight);
        PixelBuffer head =
            FighterArt::headPortrait(e.description, e.layout, FighterTemplates::HEAD_PORTRAIT_SIZE);
        // Four to a row: i = 5 gives column 1, row 1, so x = 560 and y = cellH. The sheet is sized
        // for exactly eight cells.
        int x = (i % 4) * cellW, y = (i / 4) * cellH;
        sheet.blendOver(figure, x + (cellW - figure.width()) / 2, y + 10);
        sheet.blendOver(head, x + (cellW - head.width()) / 2, y + figureHeight + 20);
        ++i;
    }
    EXPECT_TRUE(PngWriter::write(sheet, (std::filesystem::path(dir) / "portraits.png").string()));
}
