// LevelReferee: tells a level battle as plain lines on stdout, for headless play-throughs and
// balance runs:
//   level: 3
//   line-up: Knight (Player1, 110 HP) vs Rogue (AI, 45 HP)
//   death: Rogue (AI) at 21.4 s
//   result: victory after 23.4 s, stars 3
// Times are the battle clock's seconds. With `quitAfterResult` >= 0 it asks the program to end
// that many real seconds after the result panel shows.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace flail {

class GaintGameManager;
class Man;
class TimeCount;

class LevelReferee : public Component {
  public:
    Ref<GaintGameManager> manager;
    Ref<TimeCount> clock;
    bool print = true;
    /// Keep the lines (tests and demos read them); off, and not printing, the referee builds none.
    bool record = true;
    float quitAfterResult = -1;

    const std::vector<std::string>& lines() const { return lines_; }
    /// Deaths seen so far, by tag.
    int deaths(const std::string& tag) const;
    void onManEntityDie(Man* man);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void say(const std::string& line);
    Routine quitLater();

    std::vector<std::string> lines_;
    std::vector<std::string> deadTags_;
    bool told_ = false;
};

} // namespace flail
