// GaintGameManager: one level battle from the scene's creation to the result screen. It shows
// the one-time user guide before the first battle, counts the opponents that fall, declares
// victory when all have fallen and defeat when the player falls (each 2 s of game time after the
// deciding death), awards one to three stars against the level's targets, unlocks the next level,
// keeps the coin counter current, and runs the pause, retry, next-level and menu buttons. A
// pause also opens when the app goes to the background during the battle, and after the advert
// that resuming brought up over the fight has closed.
#pragma once

#include "battle/ad_cover.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>

namespace flail {

class Image;
class Man;
class Sprite;
class Text;
class TimeCount;
struct LevelConfig;

class GaintGameManager : public Component {
  public:
    static constexpr float RESULT_DELAY = 2; // game seconds from the deciding death to the result
    static constexpr const char* TIME_PREFIX = "Win in ";
    static constexpr const char* TIME_SUFFIX = " s";
    static constexpr const char* HP_SUFFIX = "% health left";

    // Set by the scene.
    Ref<GameObject> resultPanel;
    Ref<GameObject> successBtns;
    Ref<GameObject> failBtns;
    Ref<GameObject> pausePanel;
    Ref<GameObject> userGuide;
    Ref<GameObject> countDown;
    Ref<Image> resultImg;
    Ref<Text> resultWord; // the word on the title ribbon
    Ref<Text> resultInfo; // optional: one line under the stars (what was won, or a tip)
    std::shared_ptr<Sprite> resultTitleWin, resultTitleFail;
    Ref<Text> coins;
    Ref<Image> star1, star2, star3;
    Ref<Text> starTxt1, starTxt2, starTxt3;
    Color starTxtColorFail{0.5f, 0.52f, 0.6f, 1};
    std::shared_ptr<Sprite> starFail;
    Ref<TimeCount> timeCount;

    // Set at run time.
    float lastScaleTime = 1;
    int enemyCount = 0;
    int killCount = 0;
    int level = 0;
    const LevelConfig* levelConfig = nullptr;

    void pause();
    void resume();
    void onUserGuideFinish();
    void nextLevel();
    void replay(bool fromPause);
    void home();
    void selectLevel(bool fromPause);
    void onSelectCharacter();

    void onManEntityDie(Man* man);
    void onCoinUpdate();
    void onCountdownFinish();
    void win();
    void fail();

    /// What the result screen shows (for the referee line and the tests).
    struct Outcome {
        bool shown = false, victory = false;
        int stars = 0;
        float seconds = 0;      // the battle clock at the result
        float playerHealth = 0; // the player's HP share at a victory (0 when fallen)
    };
    const Outcome& outcome() const { return outcome_; }
    /// True while a win() or fail() is still to come.
    bool resultPending() const;

  protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void captions();
    /// Loads `scene` when this build has it; otherwise one log line and the battle stays as it is.
    bool canLoad(const char* scene) const;
    void load(const char* scene);

    Outcome outcome_;
    AdCover adCover_; // an advert that resume() brought up over the fight
};

} // namespace flail
