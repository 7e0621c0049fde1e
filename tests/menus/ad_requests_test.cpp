// Which adverts each button asks for, through a recording ad service: the level's pause and
// resume one interstitial each, next level one rewarded video, the endless battle's buttons,
// a level tile and the prepare screen's fight button none, and choosing a fighter for an endless
// run a rewarded video and then an interstitial.
#include "battle/endless/one_endless_game_manager.h"
#include "battle/level/gaint_game_manager.h"
#include "core/data.h"
#include "menus/characters/character_select_manager.h"
#include "menus/level_select/level.h"
#include "menus/prepare/prepare_one_controller.h"
#include "services/ad_service.h"
#include "services/recording_ad_service.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

using Calls = std::vector<std::string>;

// Only the requests to show something: the ad manager's own start-up calls are not a button's.
Calls shows(const Calls& all) {
    Calls out;
    for (const std::string& c : all)
        if (c.rfind("show ", 0) == 0) out.push_back(c);
    return out;
}

RecordingAdService* recorder = nullptr;

// Opens `scene`; what it asked for on its own is forgotten, so only the press is counted.
template <class T> T* open(Harness& h, const char* scene) {
    EXPECT_TRUE(h.loadScene(scene)) << scene;
    h.runFrames(5);
    recorder->calls.clear();
    T* c = h.findComponent<T>();
    EXPECT_NE(c, nullptr) << scene;
    return c;
}

} // namespace

TEST(AdRequests, EachButtonAsksForTheAdvertsItShould) {
    const struct {
        const char* what;
        bool endless; // the stored last mode
        std::function<void(Harness&)> press;
        Calls expected;
    } cases[] = {
        {"level: pause, then resume",
         false,
         [](Harness& h) {
             auto* m = open<GaintGameManager>(h, "OneLevel_gaint");
             m->pause();
             m->resume();
         },
         {"show interstitial", "show interstitial"}},
        {"level: next level",
         false,
         [](Harness& h) { open<GaintGameManager>(h, "OneLevel_gaint")->nextLevel(); },
         {"show rewarded"}},
        {"endless: pause, then resume",
         true,
         [](Harness& h) {
             auto* m = open<OneEndlessGameManager>(h, "OneEndless");
             m->pause();
             m->resume();
         },
         {}},
        // Each of these leaves the battle (a scene load outside a frame may happen at once).
        {"endless: restart",
         true,
         [](Harness& h) { open<OneEndlessGameManager>(h, "OneEndless")->replay(true); },
         {}},
        {"endless: home", true, [](Harness& h) { open<OneEndlessGameManager>(h, "OneEndless")->home(); }, {}},
        {"endless: heroes",
         true,
         [](Harness& h) { open<OneEndlessGameManager>(h, "OneEndless")->onSelectCharacter(); },
         {}},
        {"a level tile", false, [](Harness& h) { open<Level>(h, "LevelSelect")->onLevelClick(0); }, {}},
        {"prepare: fight",
         false,
         [](Harness& h) { open<PrepareOneController>(h, "PrepareOne")->continueGame(); },
         {}},
        {"characters: select for an endless run",
         true,
         [](Harness& h) { open<CharacterSelectManager>(h, "CharacterSelect")->select(); },
         {"show rewarded", "show interstitial"}},
    };
    for (const auto& c : cases) {
        Harness h;
        auto service = std::make_unique<RecordingAdService>();
        recorder = service.get();
        AdService::install(std::move(service));
        Data::setUserGuideFinish();
        Data::setLastPlayEndless(c.endless);
        c.press(h);
        EXPECT_EQ(shows(recorder->calls), c.expected) << c.what;
        AdService::install(nullptr);
        recorder = nullptr;
    }
}
