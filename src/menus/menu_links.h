// MenuLinks: the one place where the menus reach the level catalogue, the advert manager and the
// remote configuration. Screens call these instead of the services themselves, so the menus
// read the same whichever of those parts a build holds.
#pragma once

#include "core/scene_names.h"

#include <string>

namespace flail {

class GameObject;

class MenuLinks {
  public:
    // Scene names (the boot flow's two of its own, the rest shared).
    static constexpr const char* WELCOME = "Welcome";
    static constexpr const char* SPLASH = "Splash";
    static constexpr const char* HOME = Scene::SCENE_HOME;
    static constexpr const char* OPTIONS = Scene::SCENE_OPTIONS;
    static constexpr const char* PREPARE_ONE = Scene::SCENE_PREPARE_ONE;
    static constexpr const char* LEVEL_SELECT = Scene::SCENE_LEVEL_SELECT;
    static constexpr const char* CHARACTER_SELECT = Scene::SCENE_CHARACTER_SELECT;
    static constexpr const char* ONE_ENDLESS = Scene::SCENE_BATTLE_ONE_ENDLESS;

    /// Loads scene `name`; an unknown one is logged once by the engine and the screen stays.
    static void load(const std::string& name);

    // The level catalogue.
    static std::string levelSceneName();
    static int levelCount();
    static int unlockedLevel();
    static int levelStar(int level);
    static void saveLevelCurrent(int level);
    /// The level a battle started from a menu plays: the highest unlocked one, the last level
    /// again once all are won.
    static int nextBattleLevel();

    // The advert manager.
    /// Makes the ad manager now (the boot does, so the status request starts at launch).
    static void startAds();
    /// The status request has completed (or failed): the remote switches are known.
    static bool statusKnown();
    static void showInterstitial();
    static void showRewarded();
    static void loadBanner();
    static void hideBanner();
    /// The more-games address of the remote status (empty when none is known).
    static std::string moreGamesUrl();
    /// True when the suspend flag stored from the remote status is the enabling text.
    static bool suspendFlagOn();
    /// The start screen's feedback panel, shown when the remote switch asks for it.
    static void setFeedbackPanel(GameObject* panel);
    static void rateUs();
    static void share();
    static void moreGames();
    /// Ends the game through the advert manager's exit.
    static void quit();

    // The remote configuration.
    static void initRemoteConfig();
    static void deleteRemoteConfigCache();
};

} // namespace flail
