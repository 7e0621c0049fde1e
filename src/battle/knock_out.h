// KnockOut: the beat at the end of a fight. On the deciding death — the player's, or in a level
// the last opponent's — it shows a "K.O." banner over the arena and holds the game in a stronger
// slow motion for a moment. Every death plays the knock-out sound. The result panel's own delay (game
// seconds, started by the battle flow) is left alone: the slow motion is kept short enough to
// stretch it by under 0.15 s of real time, and the banner is gone before the panel opens. Once per fight; an
// endless revive makes the next death count again. The slow motion lasts a fixed span of game
// time, so a pause or the background inside it leaves it to finish after the game runs again.
#pragma once

#include "engine/scene/component.h"

#include "engine/scene/object.h"
#include <vector>

namespace flail {

class Man;
class Text;

class KnockOut : public Component {
  public:
    // The time scale held after the deciding death, and for how many real seconds: deeper than a
    // hit's 0.4, and short, so the result panel (2 game seconds on) comes at most 0.15 s later
    // in real time than without it.
    static constexpr float SLOW_SCALE = 0.25f;
    static constexpr float SLOW_TIME = 0.2f;
    static constexpr float BANNER_TIME = 1.8f; // real seconds the banner stays
    static constexpr const char* WORD = "K.O.";

    /// True in the endless battle: only the player's death decides it.
    bool endless = false;

    bool shown() const { return shown_; }
    /// Deaths heard so far (each plays the knock-out sound).
    int deaths() const { return deaths_; }
    /// Real seconds since the deciding death (0 before it).
    float since() const { return since_; }
    Text* banner() const { return banner_.get(); }
    /// Whether the death of `man` (already dead) decides the fight now.
    bool decides(Man* man) const;

  protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    mutable std::vector<Man*> fighters_; // decides()' look-up, in kept storage
    void onManDie(Man* man);
    void onRelive() { shown_ = false; }

    Ref<Text> banner_;
    bool shown_ = false, slowing_ = false, reduceMotion_ = false, justFell_ = false;
    float since_ = 0;
    float slowGame_ = 0; // game seconds of the slow motion so far
    int deaths_ = 0;
};

} // namespace flail
