// CountDown: the start of a fight. When its object first becomes active it freezes game time,
// shows 3, 2, 1 and a final word, one real second each, then gives game time back and announces
// COUNT_DOWN_FINISH. While the pause screen is open the display holds where it is. Each new
// number pops in large and settles, so the count reads at a glance. Game time stays frozen until
// the count ends even if something else gives it back meanwhile (an advert closing over the
// countdown restores the time scale it found when it opened). An advert that covers the screen
// during the count (or is up when it would begin) holds it, and once the advert has closed the
// count begins again at its first number, so the player always sees it whole.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace flail {

class Text;

class CountDown : public Component {
  public:
    static constexpr const char* FINAL_WORD = "FIGHT!";
    static constexpr float STEP = 1;          // real seconds per number
    static constexpr float PAUSE_POLL = 0.3f; // real seconds between looks while paused

    Ref<Text> txt;
    int count = 3; // the number shown first (at least 1)
    bool paused = false;

    void onPause() { paused = true; }
    void onResume() { paused = false; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    Routine countDown();
    bool covered() const;
    void show(const std::string& what);

    float pop_ = 0;         // real seconds since the current number appeared
    bool counting_ = false; // from the first frame until game time is given back
    int baseFontSize_ = 0;
};

} // namespace flail
