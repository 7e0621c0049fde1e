// StartController: the start screen, the hub every menu returns to. It keeps the menu tune
// going, leads to the character screen (for a level or an endless battle, or just to browse)
// and to the options, and offers the daily coin reward: on the first visit of a calendar day,
// five times in a profile's life, paying 100, 200, 500, 1000 and 1200 coins. The back key here
// asks "Quit Flail?" (Quit / Stay); on the question it stays, and on the reward panel it puts the
// reward off to the next visit.
#pragma once

#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace flail {

class DailyReward;
class GameObject;

/// A local calendar date.
struct LocalDate {
    int year = 1970, month = 1, day = 1;
    /// "2024-3-7": decimal, no leading zeros.
    std::string text() const;
};

class StartController : public Component {
  public:
    static constexpr std::array<int, 5> DAILY_REWARDS = {100, 200, 500, 1000, 1200};

    GameObject* reward = nullptr;       // the reward panel, hidden until it is due
    DailyReward* dailyReward = nullptr; // its day entries (optional)
    GameObject* quitPanel = nullptr;    // the quit question, hidden until asked (optional)
    std::vector<GameObject*> panels;    // other panels the back key closes (feedback, More)

    void onePlayer();
    void oneEndless();
    void onCharacter();
    void options();
    void collectReward();
    bool checkReward() const;
    void showDailyReward();
    void saveCollectDate();
    /// Rewards collected so far, as stored, read into 0..5.
    static int rewardsCollected();
    /// The back key: shows the quit question.
    void askQuit();
    /// The question's Stay (and the back key on it): hides it, the game goes on.
    void stay();
    /// The question's Quit: the game ends (in a browser the page shows its own start again).
    void quitGame();

    /// Today's local date (the system clock unless tests set a source).
    static LocalDate today();
    /// Replaces the clock behind today(); nullptr restores the system's.
    static void setDateSource(std::function<LocalDate()> source);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    /// The first of `panels` that is showing, or nullptr.
    GameObject* openPanel() const;
};

} // namespace flail
