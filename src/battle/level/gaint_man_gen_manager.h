// GaintManGenManager: the level battle's spawner and on-screen control. At creation it reads the
// current level, makes the player's fighter from the selected character and the level's player
// tuning and the opponents from its list, wires them to the HUD (names, portraits, HP bars),
// registers every fighter with the battle camera and puts the drag controller at rest. During
// the fight it hands the controller's drag to the player's fighter and, in a level with several
// opponents, shows the health of the opponent last hit for 3 s.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <memory>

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
struct LevelConfig;
struct ManConfig;

class GaintManGenManager : public Component {
  public:
    static constexpr float ATTACK_HP_SECONDS = 3; // game time the transient bar stays after a hit

    // Set by the scene.
    Ref<Image> HPSliderPlayer;
    Ref<Image> HPSliderAI;
    Ref<Image> HPSliderAIHide;
    Ref<GameObject> HPSliderAIObj;
    Ref<Text> nameAIHide; // optional: the name of the opponent the transient bar shows
    Ref<Image> headPlayer;
    Ref<Image> headAI;
    Ref<Text> comboTip;
    Ref<Text> namePlayer;
    Ref<Text> nameAI;
    Ref<GameObject> rightManInfo;
    Ref<Image> contoller;
    Ref<Image> contollerDot;
    Ref<CameraResize> cameraResize; // the main camera's; looked up when not set

    // Set at creation.
    Ref<ManPlayer> manPlayer;
    std::shared_ptr<Material> material1;
    const LevelConfig* config = nullptr;

    void genSingleAi();
    void genMultAi();
    GameObject* genAI(const ManConfig& c);

    void dragBegin();
    void drag(RectTransform* dot);
    void dragEnd();
    void hideAttackHP();
    static void setImageAlpha(Image* img, float alpha);

    /// The player's attack event: the transient bar of a multi-opponent level.
    void onPlayerAttack(Man* target, FightCollider* targetCollision, FightCollider* ownerCollision,
                        Vec3 hitPos);

  protected:
    void awake() override;

  private:
    /// A copy of character `id`'s template at `pos` scaled by `bs`, set up as the player or a
    /// computer fighter; nullptr (logged) when the template is missing.
    Man* make(int characterId, Vec3 pos, float bs, bool asPlayer);
    void registerWithCamera(GameObject* go);
    /// What both opponent paths share: the copy, its tuning, the recolouring, the camera.
    ManAI* spawnAI(const ManConfig& c);
};

} // namespace flail
