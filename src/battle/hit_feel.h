// HitFeel: what a landed hit feels like on screen. The hit chain announces every landed hit on
// the bus (MAN_HIT: who was struck and its hit points before); in the frame's update the hits of
// that frame that took hit points are felt, once per struck fighter for their sum. It then shakes the camera
// for a moment, scaled by the damage, flashes the screen faintly, and floats the damage over the struck
// fighter in its side's colour (the player's green, the opponents' red, as their bars), ringed
// in black inside a white halo so it keeps its contrast over anything. Bumps take no hit
// points, so they shake nothing. With the profile's reduce-motion switch on there is no shake and no flash,
// and the numbers stand still while they fade. A number never covers the combo text or the HUD's
// top row: one that would lands just under it. Nor does a number start on one still showing (quick
// hits on one fighter): it starts just above it, and the column rises together.
#pragma once

#include "core/message_imp.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace flail {

class Camera;
class Image;
class Man;
class RectTransform;
class Text;

class HitFeel : public Component {
  public:
    static constexpr float SHAKE_TIME = 0.22f;       // real seconds
    static constexpr float SHAKE_PER_DAMAGE = 0.02f; // world units of shake per hit point
    static constexpr float SHAKE_MAX = 0.45f;
    static constexpr float FLASH_TIME = 0.09f;
    static constexpr float NUMBER_TIME = 0.9f;
    static constexpr float RISE = 1.4f; // world units a number rises over its life
    static constexpr int NUMBERS = 8;   // labels kept and reused
    /// The rings round the damage numbers and the combo text: a black outline round the glyphs
    /// and a white halo round that. Any colour is 4.5:1 or more from black or from white, so over
    /// whatever floor, land or sky one of the two rings stands out from it, and the fill is read
    /// against the black one.
    static constexpr Color OUTLINE = Color::hex(0x000000);
    static constexpr float OUTLINE_WIDTH = 5; // canvas units
    static constexpr Color HALO = Color::hex(0xFFFFFF);
    static constexpr float HALO_WIDTH = 3; // canvas units beyond the outline
    /// The numbers' fills: the player's green and a lighter red than the opponents' bars, both
    /// far lighter than the outline.
    static constexpr Color PLAYER_NUMBER = Color::hex(0x3DDC6F);
    static constexpr Color OPPONENT_NUMBER = Color::hex(0xFF8A92);

    /// The shake of a hit of `damage` hit points (0 for none), world units.
    static float shakeFor(float damage);

    /// Called for every hit seen (after the effects started): the struck fighter and the damage.
    void onHit(Man* target, float damage);
    /// The camera's offset from where the battle camera put it, this frame (for tests).
    Vec2 shakeOffset() const { return applied_; }
    float shakeLeft() const { return shakeTime_; }
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }
    int hitsSeen() const { return hitsSeen_; }
    /// The damage label used last, or nullptr (for tests and screenshots).
    Text* lastNumber() const;
    /// The HUD's combo text, which the numbers keep clear of while it shows (set by the scene).
    Ref<Text> combo;
    /// The HUD's top row (fighter panels, clock, pause button), kept clear of likewise.
    std::vector<Ref<RectTransform>> keepClear;
    Image* flash() const { return flash_.get(); }

  protected:
    void awake() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override;

  private:
    struct Struck {
        Ref<Man> man;
        float hpBefore;
    };
    struct Number {
        Ref<Text> text;
        Vec3 at;
        float age = NUMBER_TIME;
    };
    void onManHit(ManHit hit);
    void placeNumbers();
    /// Where a number is this frame, in the world, before any move clear of the HUD.
    Vec3 drawnAt(const Number& n) const;
    /// Moves a number just started up above any still-showing one its label would cover.
    void stackOver(Number& fresh);
    /// `centre` (screen pixels) moved down just under whatever of the showing combo text and
    /// the top row a label of `halfSize` around it would overlap; otherwise `centre`.
    Vec2 clearOfHud(Vec2 centre, Vec2 halfSize) const;
    Camera* camera();

    std::vector<Struck> struck_; // this frame's hits, until the update feels them
    std::vector<Number> numbers_;
    mutable std::vector<Rect> boxesScratch_; // clearOfHud's boxes, in kept storage
    int nextNumber_ = 0, lastNumber_ = -1, hitsSeen_ = 0;
    Ref<Image> flash_;
    Ref<RectTransform> canvas_;
    Ref<Camera> camera_;
    float flashTime_ = 0, shakeTime_ = 0, shakeSize_ = 0, clock_ = 0;
    Vec2 applied_{};
    bool reduceMotion_ = false;
};

} // namespace flail
