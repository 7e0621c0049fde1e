// CameraResize: the battle camera. While the start countdown runs it drifts gently around the
// origin; once the fight begins it zooms so every fighter fits (between a closest and a widest
// zoom) and follows the player's fighter, the view centre held inside fixed limits. It freezes
// when the battle ends and frames again after a relive. Spawners append every fighter they make
// to `manEntity`; fallen fighters leave it on DIE_MAN. Works for any battle mode.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Camera;
class Man;

class CameraResize : public Component {
  public:
    /// Room for a fight's fighters (and a small crowd's), so one joining the list or the
    /// framing step's lists grows nothing.
    CameraResize() {
        manEntity.reserve(LISTED);
        players.reserve(LISTED);
        positionsScratch_.reserve(LISTED);
        fightersScratch_.reserve(LISTED);
    }
    static constexpr size_t LISTED = 16;
    static constexpr float minSize = 7;
    static constexpr float maxSize = 11;
    static constexpr float resizeSpeed = 6;
    static constexpr float FRAME_FACTOR = 2.5f;
    static constexpr float ASPECT_CONVERSION = 5.4f / 9.6f; // half-width to half-height of a 16:9 view
    static constexpr float LIMIT_X = 12;
    static constexpr float LIMIT_Y = 7;
    static constexpr float DRIFT_RADIUS = 3;
    static constexpr float DRIFT_PERIOD = 1.5f; // real seconds
    static constexpr float FOLLOW_RATE = 6;

    std::vector<Ref<GameObject>> manEntity;
    std::vector<GameObject*> players; // rebuilt every framing step
    bool gameFinish = false;
    bool countDownFinish = false;
    Vec3 movePos{};

    /// The zoom the framing aims at for the fighters' positions (n = 1: `currentSize`).
    static float targetSize(const std::vector<Vec2>& positions, float currentSize);
    /// One framing step (see the top of this file).
    void resizeAndLocation();

    void onManEntityDie(Man* man);
    void onGameFinish() { gameFinish = true; }
    void onGameRelive() { gameFinish = false; }
    void onCountdownFinish() { countDownFinish = true; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    Routine move();
    Camera* camera();

    std::vector<Vec2> positionsScratch_;
    std::vector<GameObject*> fightersScratch_;
};

} // namespace flail
