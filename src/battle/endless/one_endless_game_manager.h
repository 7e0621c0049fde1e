// OneEndlessGameManager: the endless battle's flow. It counts kills on screen, shows the result
// panel with the score two seconds after the player falls (with the relive offer the first time),
// revives the player on request, and runs pause, replay and the ways back to the menus. The app
// going to the background opens the pause screen. The relive is offered only when a rewarded
// video can play.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "services/fb_analytics.h"

#include <string>

namespace flail {

class Man;
class OneEndlessManGenManager;
class Text;

class OneEndlessGameManager : public Component {
  public:
    /// Shown in front of the kill count on the result panel.
    static constexpr const char* SCORE_PREFIX = "KILLS ";
    /// The record line under the score: the new record's words, or this before the record.
    static constexpr const char* NEW_BEST = "NEW BEST!";
    static constexpr const char* BEST_PREFIX = "BEST ";
    static constexpr float FAIL_DELAY = 2;

    // Set when the scene is laid out.
    Ref<GameObject> resultPanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> relive;
    Ref<GameObject> btns;
    Ref<Text> killCountTxt;
    Ref<Text> coins;
    Ref<Text> score;
    /// The record line (optional); it shows with the result buttons.
    Ref<Text> best;
    /// The spawner on the same object (looked up when not set).
    Ref<OneEndlessManGenManager> spawner;

    // Run-time state.
    float lastScaleTime = 1;
    int killCount = 0;
    int reliveCount = 0;

    void pause();
    void resume();
    void replay(bool fromPause);
    void home();
    void onSelectCharacter();
    /// The relive: a fresh player fighter, the result panel hidden, GAME_RELIVE announced. Only
    /// while the player is down; a second request for the same fall is ignored (logged).
    void resurrection();

    void onManEntityDie(Man* man);
    void onCoinUpdate();
    /// The fight begins: the banner is hidden again.
    void onCountdownFinish();
    /// The result panel (a delayed call after the player's fall).
    void fail();

    /// The pause screen is open.
    bool paused() const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool pausing) override;

  private:
    static void show(const Ref<GameObject>& go, bool visible);
    OneEndlessManGenManager* gen();

    /// The defeat event's parameters, made with the battle; a fall only writes the kill count.
    FbAnalytics::Parameters defeatParameters_{{FbAnalytics::PARAM_KILLS, std::string()}};
};

} // namespace flail
