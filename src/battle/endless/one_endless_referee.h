// OneEndlessReferee: watches an endless run and, in demos, plays the player's side: its PlayerBot
// plays every player fighter (the revived one too; one bot, made with the scene) and a tap on the relive
// offer's video button a moment after the offer appears. It writes what happens as plain lines:
//   endless: Knight (Player1) against the waves
//   kill 3: Smith (AI, 18 HP) at 41.20 s
//   fall: the player fell with 9 kills at 95.03 s
//   relive: a fresh Knight at (-7, 0) with 9 kills at 97.61 s
//   result: 14 kills after 160.52 s
// Times are seconds of game time since the countdown ended (paused time does not count).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace flail {

class Man;
class OneEndlessGameManager;
class PlayerBot;
class OneEndlessManGenManager;
class VideoTimeLimit;

class OneEndlessReferee : public Component {
  public:
    struct Result {
        bool over = false;    // the result buttons are up: the run has ended
        int kills = 0;        // at the end
        float seconds = 0;    // fight time at the end
        float firstFall = -1; // fight time of the first fall; -1: none yet
        int killsAtFirstFall = 0;
        int relives = 0;
        int opponentsAtEnd = 0;  // living opponents when the run ended
        float maxOpponentHP = 0; // the largest health an opponent started with
    };

    Ref<OneEndlessManGenManager> spawner;
    Ref<OneEndlessGameManager> flow;
    Ref<VideoTimeLimit> offer;
    /// Put a PlayerBot on every player fighter.
    bool bot = false;
    /// Take the relive offer (tap its video button) this many seconds of game time after it shows.
    bool acceptRelive = false;
    float reliveAfter = 1.5f;
    bool print = true;
    /// Keep the lines (tests and demos read them); off, and not printing, the referee builds none.
    bool record = true;
    /// Seconds after the result at which the program is asked to quit; negative: never.
    float quitAfterResult = -1;

    const Result& result() const { return result_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// Game seconds since the countdown ended (0 before).
    float fightTime() const;

    void onManEntityDie(Man* man);
    void onGameRelive();
    void onCountdownFinish();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void say(const std::string& line);
    void playPlayer();
    void quit();

    Result result_;
    std::vector<std::string> lines_;
    double fightStart_ = -1;
    double offerSeen_ = -1; // game time the relive offer was first seen up
    bool tapped_ = false;
    Ref<PlayerBot> bot_; // on the referee's own object, handed each player fighter in turn
};

} // namespace flail
