// Splash: a burst of small particles (blood droplets, clash sparks) that fly out from where the
// effect was placed, slow down, shrink and fade. The particles are child sprites made with the
// template; the animation runs in game time (it stands still while the game is frozen) and
// allocates nothing per frame. After `lifetime` the object goes back to its template's pool
// (Resources::release: blood and sparks are pooled, so a fight stops making them anew), and
// starts over when placed again.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace flail {

class SpriteRenderer;

class Splash : public Component {
  public:
    struct Settings {
        float speedMin = 2, speedMax = 6;    // units per second at the start
        float drag = 6;                      // 1/s
        float fall = 0;                      // units per second squared pulled downwards
        float life = 0.6f;                   // seconds each particle lasts
        float sizeStart = 1, sizeEnd = 0.3f; // scale of the particle sprite over its life
        bool stretch = false;                // sparks: stretched along their flight, turned with it
        Color colorA = Color::white(), colorB = Color::white(); // each particle picks between them
        float lifetime = 2;                                     // seconds until the effect object is released
    };

    Settings settings;

    /// Adds a particle (template builders only, before the first frame of the effect).
    void addParticle(SpriteRenderer* sprite);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds of game time the effect has run.
    float age() const { return age_; }

  protected:
    void start() override;
    void onEnable() override;
    void update() override;

  private:
    struct Particle {
        SpriteRenderer* sprite = nullptr; // a child: lives exactly as long as this effect
        Vec2 offset, velocity;
        float life = 1, size = 1;
        Color color;
    };
    float random01();
    /// Picks every particle's flight afresh and shows the first frame.
    void begin();

    std::vector<Particle> particles_;
    float age_ = 0;
    uint32_t rng_ = 0;
    bool begun_ = false;
};

/// Seeds for effect particles: a private sequence, so effects never disturb the game's chances.
uint32_t nextEffectSeed();

} // namespace flail
