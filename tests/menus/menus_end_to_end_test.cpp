// The whole game from launch, played through the screen as a player would: presses at the
// buttons' places on screen, frames in between. A fresh profile starts in the level-0 battle
// with the guide (the bot wins it), goes home, collects the daily reward, buys and selects a
// fighter paid with the coin button, plays the unlocked level, pauses into the level selection,
// picks level 2, pauses with the back key, goes home and turns the music off. A second launch on the same
// data folder checks what was kept.
#include "battle/level/one_level_scene.h"
#include "combat/character_manager.h"
#include "combat/man_ai.h"
#include "core/data.h"
#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"
#include "kit/widgets/toggle.h"
#include "menus/level_select/level.h"
#include "menus/level_select/level_page.h"
#include "menus/menu_fixture.h"

#include <algorithm>

using namespace flail;
using namespace flail::test;

namespace {

struct BotPlays {
    BotPlays() : saved(OneLevelScene::settings()) {
        OneLevelScene::settings() = {1, 0, false, -1}; // the bot fights, the guide waits for our tap
    }
    ~BotPlays() { OneLevelScene::settings() = saved; }
    LevelSceneSettings saved;
};

bool owned(int id) {
    auto list = Data::getUnlockedCharacters();
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool active(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}

} // namespace

TEST(MenusEndToEnd, FromAFreshProfileThroughEveryScreenAndASecondLaunch) {
    BotPlays bot;
    std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("flail-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    const int brawler = 7;
    {
        MenuScreen s(1920, 1080, profile);
        // Launch: a new player goes straight into level 0 with the guide.
        ASSERT_TRUE(s.ui.loadScene("Welcome"));
        ASSERT_TRUE(s.waitForScene("OneLevel_gaint"));
        EXPECT_EQ(Data::getLevelCurrent(), 0);
        EXPECT_FALSE(Prefs::getString(Data::CLIENT_VERSION).empty());
        ASSERT_TRUE(s.waitFor([] { return active("GuideStart"); }, 3));
        ASSERT_TRUE(s.tap("GuideStart"));
        // The bot wins level 0 about nine times in ten, depending on how the fight goes; a worn-down
        // opponent keeps this walk through the menus from turning on one fight's luck.
        for (ManAI* ai : s.ui.engine().findObjectsOfType<ManAI>())
            if (ai->enabled()) ai->HP = 20;
        ASSERT_TRUE(s.waitFor([] { return active("SuccessBtns0") || active("FailBtns0"); }, 180))
            << "the battle did not end";
        ASSERT_TRUE(active("SuccessBtns0")) << "the bot lost level 0";
        s.ui.runFrames(3); // the interstitial the result panel asks for closes itself first
        EXPECT_TRUE(Data::isUserGuideFinish());
        EXPECT_GE(Data::getUnlockedLevel(), 1);

        // Home: the daily reward is offered and pays 100.
        ASSERT_TRUE(s.tap("SuccessBtns0"));
        ASSERT_TRUE(s.waitForScene("Start"));
        ASSERT_TRUE(active("RewardPanel"));
        int coins = Data::getCoins();
        ASSERT_TRUE(s.tap("CollectButton"));
        EXPECT_EQ(Data::getCoins(), coins + 100);
        EXPECT_FALSE(active("RewardPanel"));
        EXPECT_EQ(UiHarness::textOf("CoinsText"), std::to_string(coins + 100));
        EXPECT_EQ(Prefs::getInt(Data::DAILY_REWARD_COUNT), 1);

        // Characters: left from the first is the last, the Brawler, locked at 1200.
        ASSERT_TRUE(s.tap("PlayButton"));
        ASSERT_TRUE(s.waitForScene("CharacterSelect"));
        EXPECT_EQ(UiHarness::textOf("ManName"), "Knight");
        ASSERT_TRUE(s.tap("LeftButton"));
        EXPECT_EQ(UiHarness::textOf("ManName"), "Brawler");
        ASSERT_TRUE(active("UnlockButton"));
        EXPECT_FALSE(active("SelectButton"));
        EXPECT_EQ(UiHarness::textOf("Price"), "Buy  1200");
        // The coin button pays from the tenth tap on.
        coins = Data::getCoins();
        for (int i = 0; i < 9; ++i)
            ASSERT_TRUE(s.tap("Coins"));
        EXPECT_EQ(Data::getCoins(), coins);
        ASSERT_TRUE(s.tap("Coins"));
        EXPECT_EQ(Data::getCoins(), coins + 1000);
        while (Data::getCoins() < 1200)
            ASSERT_TRUE(s.tap("Coins"));
        coins = Data::getCoins();
        ASSERT_TRUE(s.tap("UnlockButton"));
        EXPECT_EQ(Data::getCoins(), coins - 1200);
        EXPECT_EQ(UiHarness::textOf("CoinsText"), std::to_string(coins - 1200));
        EXPECT_TRUE(owned(brawler));
        ASSERT_TRUE(active("SelectButton"));
        EXPECT_FALSE(active("UnlockButton"));

        // Select: the level battle of the highest unlocked level, with the Brawler.
        const int unlocked = Data::getUnlockedLevel();
        ASSERT_TRUE(s.tap("SelectButton"));
        EXPECT_EQ(Data::getCharacterPlayer1(), brawler);
        ASSERT_TRUE(s.waitForScene("OneLevel_gaint"));
        EXPECT_EQ(Data::getLevelCurrent(), unlocked);
        ASSERT_TRUE(s.waitFor([] { return active("PauseButton"); }, 5));
        s.ui.runSeconds(4); // past the countdown
        ASSERT_TRUE(s.tap("PauseButton"));
        ASSERT_TRUE(s.waitFor([] { return active("PauseLevels"); }, 2));
        ASSERT_TRUE(s.tap("PauseLevels"));

        // The level selection: level 2 is open and starts its battle.
        ASSERT_TRUE(s.waitForScene("LevelSelect"));
        auto pages = s.ui.engine().findObjectsOfType<LevelPage>();
        ASSERT_FALSE(pages.empty());
        LevelPage* first = *std::min_element(pages.begin(), pages.end(), [](LevelPage* a, LevelPage* b) {
            return a->pageIndex < b->pageIndex;
        });
        Level* two = first->levels[1];
        EXPECT_TRUE(two->unlocked());
        EXPECT_EQ(two->txt->text(), "2");
        s.ui.tap(UiHarness::screenPointOf(two->btn->gameObject()));
        ASSERT_TRUE(s.waitForScene("OneLevel_gaint"));
        EXPECT_EQ(Data::getLevelCurrent(), 1);

        // The back key pauses a battle and a second press resumes it; home from the pause
        // panel, then the options: music off.
        ASSERT_TRUE(s.waitFor([] { return active("PauseButton"); }, 5));
        s.ui.runSeconds(4);
        Input::injectKey(Key::Back);
        ASSERT_TRUE(s.waitFor([] { return active("PauseHome"); }, 2));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Input::injectKey(Key::Back);
        s.ui.runFrames(3);
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(s.scene(), "OneLevel_gaint");
        ASSERT_TRUE(s.tap("PauseButton"));
        ASSERT_TRUE(s.waitFor([] { return active("PauseHome"); }, 2));
        ASSERT_TRUE(s.tap("PauseHome"));
        ASSERT_TRUE(s.waitForScene("Start"));
        EXPECT_FALSE(active("RewardPanel")) << "one reward a day";
        ASSERT_TRUE(s.tap("OptionsButton"));
        ASSERT_TRUE(s.waitForScene("Options"));
        auto* music = GameObject::find("MusicToggle")->getComponent<Toggle>();
        EXPECT_TRUE(music->isOn());
        s.ui.tap(UiHarness::screenPointOf(music->gameObject()));
        s.ui.runFrames(2);
        EXPECT_FALSE(music->isOn());
        EXPECT_FALSE(Data::getMusicOn());
        EXPECT_FALSE(SoundManager::instance()->isBgPlaying());
    } // quit

    {
        MenuScreen s(1920, 1080, profile);
        ASSERT_TRUE(s.ui.loadScene("Welcome"));
        ASSERT_TRUE(s.waitForScene("Splash")) << "no guide the second time";
        ASSERT_TRUE(s.waitForScene("Start", 3));
        EXPECT_FALSE(active("RewardPanel")) << "not offered again the same day";
        ASSERT_TRUE(s.tap("CharactersButton"));
        ASSERT_TRUE(s.waitForScene("CharacterSelect"));
        EXPECT_EQ(UiHarness::textOf("ManName"), "Brawler");
        EXPECT_TRUE(active("SelectButton"));
        EXPECT_TRUE(owned(brawler));
        ASSERT_TRUE(s.tap("BackButton"));
        ASSERT_TRUE(s.waitForScene("Start"));
        ASSERT_TRUE(s.tap("OptionsButton"));
        ASSERT_TRUE(s.waitForScene("Options"));
        EXPECT_FALSE(GameObject::find("MusicToggle")->getComponent<Toggle>()->isOn());
        EXPECT_TRUE(GameObject::find("SoundToggle")->getComponent<Toggle>()->isOn());
        EXPECT_FALSE(SoundManager::instance()->isBgPlaying());
    }
    std::filesystem::remove_all(profile);
}
