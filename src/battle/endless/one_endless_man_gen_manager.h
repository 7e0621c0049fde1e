// OneEndlessManGenManager: the endless battle's spawner. It makes the player's fighter (again on
// every relive) and the computer opponents, each new opponent with more health than the last,
// replaces a fallen opponent a second later, adds an extra opponent at two kill counts, heals the
// player a little on every kill, and drives the HUD bars and the drag controller.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <array>
#include <memory>
#include <vector>

namespace flail {

class CameraResize;
class FightCollider;
class Image;
class Man;
class ManAI;
class ManPlayer;
class Material;
class RectTransform;
class Text;

class OneEndlessManGenManager : public Component {
  public:
    /// Room for every fighter a run has on the floor at once, with a margin, so a new one joins
    /// the lists without growing them.
    OneEndlessManGenManager() {
        allMan.reserve(LISTED_FIGHTERS);
        aiList.reserve(LISTED_FIGHTERS);
    }
    static constexpr size_t LISTED_FIGHTERS = 16;
    /// Where the player's fighter appears, at the start and on every relive.
    static constexpr Vec3 PLAYER_POS{-7, 0, 0};
    /// Where the first opponent appears.
    static constexpr Vec3 FIRST_AI_POS{7, 0, 0};
    /// A spawn point closer than this (world units) to any fighter is taken.
    static constexpr float SPAWN_CLEARANCE = 2;
    /// Random draws of a spawn point before genAIPos stops drawing and takes the freest point.
    static constexpr int SPAWN_DRAWS = 16;
    /// The four points genAIPos draws from: (10 a, 5 b) with a, b in {-1, 0}.
    static constexpr std::array<Vec3, 4> SPAWN_POINTS{Vec3{-10, -5, 0}, Vec3{-10, 0, 0}, Vec3{0, -5, 0},
                                                      Vec3{0, 0, 0}};
    static constexpr float KILL_HEAL = 5;
    static constexpr float REPLACE_DELAY = 1;
    static constexpr float HIDE_ATTACK_HP_DELAY = 3;

    // Set when the scene is laid out.
    Ref<Image> HPSliderPlayer;
    Ref<Image> HPSliderAI;
    Ref<GameObject> HPSliderAIObj;
    Ref<Text> nameAIHide; // optional: the name of the opponent the transient bar shows
    Ref<Image> headPlayer;
    Ref<Text> comboTip;
    Ref<Text> namePlayer;
    Ref<Image> contoller;
    Ref<Image> contollerDot;
    /// The battle camera whose fighter list every new fighter joins.
    Ref<CameraResize> camera;
    /// The player's character for demos and tests; -1: the player's selection in the profile.
    int playerCharacter = -1;

    // Run-time state.
    Ref<ManPlayer> manPlayer;
    std::vector<Ref<GameObject>> allMan;
    std::vector<Ref<ManAI>> aiList;
    int AIKilledCount = 0;
    int AIGenCount = 0;
    int AIGenStep1 = 7;
    int AIGenStep2 = 20;
    bool playerDie = false;
    std::shared_ptr<Material> material1;

    /// Health of the opponent created `genIndex`-th (from 0): min(10 + 4 k, 100).
    static float hpForGenIndex(int genIndex);

    /// Makes a player fighter of the selected character at PLAYER_POS, wires it to the HUD, the
    /// camera and every living opponent. Returns it (nullptr, logged, without a template).
    ManPlayer* genPlayer();
    /// Makes one opponent of a random character at `pos` with the next health step. Returns its
    /// object, or nullptr (logged) without a template.
    GameObject* genAI(Vec3 pos);
    /// A spawn point at least SPAWN_CLEARANCE from every fighter: up to SPAWN_DRAWS random draws,
    /// then the point whose nearest fighter is farthest away (so with every point taken the
    /// opponent still comes, where it crowds the others least).
    Vec3 genAIPos();
    /// The replacement after a kill (a delayed call), plus the extra opponent at the step counts.
    void genAIDelay();

    void onManEntityDie(Man* man);
    void onGameRelive();
    /// The player's hit: shows the struck fighter's health for HIDE_ATTACK_HP_DELAY seconds.
    void onPlayerAttack(Man* target);
    void hideAttackHP();

    /// Drag controller: shown half transparent at the touch point while a finger steers.
    void dragBegin();
    /// `dot`: the handle; its local position (the offset from the base's centre) steers.
    void drag(RectTransform* dot);
    void dragEnd();
    static void setImageAlpha(Image* img, float alpha);

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void registerFighter(GameObject* go);
    void prune();
};

} // namespace flail
