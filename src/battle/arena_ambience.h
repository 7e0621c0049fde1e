// ArenaAmbience: the slow motion over a themed arena — fireflies wandering, leaves and dust
// drifting, embers rising, roof beacons blinking — a couple of dozen motes moved by a few sums
// a frame in real time, wrapping round the floor. Looks only: no bodies, no chance drawn. They
// stand still while the pause screen is up, as the fight does (and a still screen is not redrawn).
#pragma once

#include "content/arenas/arena_theme.h"
#include "engine/scene/component.h"

#include <vector>

namespace flail {

class SpriteRenderer;

class ArenaAmbience : public Component {
  public:
    static constexpr int MOTES = 24;

    /// Makes the motes of `theme` over the floor of half-size `halfWidth` x `halfHeight`.
    void setUp(const ArenaTheme& theme, float halfWidth, float halfHeight);
    /// Motes on this arena (for tests).
    size_t moteCount() const { return motes_.size(); }

  protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    struct Mote {
        SpriteRenderer* renderer;
        Vec2 home;
        float phase, speed, size;
    };
    std::vector<Mote> motes_;
    Ambience kind_ = Ambience::None;
    Color colour_;
    float halfWidth_ = 0, halfHeight_ = 0, time_ = 0;
    bool paused_ = false;
    void onPause() { paused_ = true; }
    void onResume() { paused_ = false; }
};

} // namespace flail
