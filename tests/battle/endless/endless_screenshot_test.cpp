// Pictures of "OneEndless" for a person to look at, at 1920x1080 and 2400x1080: three opponents on
// the field, the relive offer with its circle half empty, and the result panel with the score.
// Written only when FLAIL_SCREENSHOTS names a folder.
#include "battle/endless/endless_runner.h"

#include "combat/man_ai.h"
#include "kit/widgets/circle_image.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace flail;
using namespace flail::test;

TEST(EndlessScreenshots, ThreeOpponentsTheReliveOfferAndTheResult) {
    const char* dir = std::getenv("FLAIL_SCREENSHOTS");
    if (!dir) GTEST_SKIP() << "set FLAIL_SCREENSHOTS=<folder> to write the endless screenshots";
    std::filesystem::create_directories(dir);
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{2400, 1080}}) {
        const std::string tag = std::to_string(static_cast<int>(size.x)) + "x1080";
        auto shoot = [&](UiHarness& ui, const std::string& name) {
            ui.presentation().setDrawEnabled(true);
            ui.frame();
            std::string path =
                (std::filesystem::path(dir) / ("endless_" + name + "_" + tag + ".png")).string();
            EXPECT_TRUE(ui.presentation().saveScreenshot(path)) << path;
        };
        {
            // Three at once needs twenty kills: the bot's fighter is kept at full health until then.
            HarnessOptions o;
            o.seed = 31;
            UiHarness ui(static_cast<int>(size.x), static_cast<int>(size.y), true, o);
            ui.presentation().setDrawEnabled(false);
            EndlessScene e = loadEndless(ui.harness(), botRun(3));
            auto threeUp = [&] {
                int n = 0;
                for (const Ref<ManAI>& a : e.gen->aiList)
                    n += a && !a->dead() ? 1 : 0;
                return n;
            };
            int steady = 0; // frames with three up, so the last arrival has come in
            runEndless(ui.harness(), e, 600, [&] {
                if (ManPlayer* p = e.gen->manPlayer.get()) p->HP = p->HP_BASE;
                steady = threeUp() == 3 ? steady + 1 : 0;
                return steady > 90;
            });
            ASSERT_EQ(threeUp(), 3);
            shoot(ui, "three_opponents");
        }
        {
            HarnessOptions o;
            o.seed = 5;
            UiHarness ui(static_cast<int>(size.x), static_cast<int>(size.y), true, o);
            ui.presentation().setDrawEnabled(false);
            EndlessScene e = loadEndless(ui.harness(), botRun(6, false));
            auto* offer = ui.harness().findComponent<VideoTimeLimit>();
            runEndless(ui.harness(), e, 600, [&] {
                offer = ui.harness().findComponent<VideoTimeLimit>();
                return offer && offer->counting() && offer->CountDownTime <= 3;
            });
            ASSERT_TRUE(offer && offer->counting());
            EXPECT_NEAR(offer->circle->fillPercent, 0.5, 0.02);
            shoot(ui, "relive_offer");
            runEndless(ui.harness(), e, 600);
            ASSERT_TRUE(e.referee->result().over);
            ui.runSeconds(0.5);
            shoot(ui, "result");
        }
    }
}
