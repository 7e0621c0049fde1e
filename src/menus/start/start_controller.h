// StartController: the start screen, the hub every menu returns to. It keeps the menu tune
// going, leads to the character screen (for a level or an endless battle, or just to browse)
// and to the options, and offers the daily coin reward: on the first visit of a calendar day,
// five times in a profile's life, paying 100, 200, 500, 1000 and 1200 coins. The back key here
// only writes a log line.
#pragma once

#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <string>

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

    void onePlayer();
    void oneEndless();
    void onCharacter();
    void options();
    void collectReward();
    bool checkReward() const;
    void showDailyReward();
    void saveCollectDate();

    /// Today's local date (the system clock unless tests set a source).
    static LocalDate today();
    /// Replaces the clock behind today(); nullptr restores the system's.
    static void setDateSource(std::function<LocalDate()> source);

  protected:
    void awake() override;
    void start() override;
    void update() override;
};

} // namespace flail
