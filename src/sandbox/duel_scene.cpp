// "Duel": the arena, the two fighters, the HUD (HP bars, portraits, combo text, drag marker),
// the steering (bot or finger) and the referee.
#include "sandbox/duel_scene.h"

#include "battle/arena.h"
#include "battle/battle_hud.h"
#include "combat/character_manager.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "combat/player_bot.h"
#include "content/art/palette.h"
#include "core/data.h"
#include "core/game_options.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sandbox/drag_steer.h"
#include "sandbox/duel_referee.h"

#include <algorithm>

namespace flail {
namespace {

// Assembles a whole duel in one pass from the shared settings. The order matters: the HUD panels
// read the fighters' characters, the drag markers need the canvas, and the referee needs both
// fighters. After build() returns, the components it made carry the game, with DuelCameraFit
// adjusting the view each frame. The small helpers create HUD elements, and element() underlies
// both image() and label(), pinning an element to a single anchor point.
RectTransform* element(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size) {
    GameObject* go = GameObject::create(name, parent);
    auto* rt = go->addComponent<RectTransform>();
    rt->set(anchor, anchor, pivot, at, size);
    return rt;
}

Image* image(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size, Color color,
             std::shared_ptr<Sprite> sprite = nullptr) {
    RectTransform* rt = element(name, parent, anchor, pivot, at, size);
    auto* img = rt->gameObject()->addComponent<Image>();
    img->setColor(color);
    if (sprite) img->setSprite(std::move(sprite));
    // These images are decoration, so they stay out of UI hit testing.
    img->raycastTarget = false;
    return img;
}

Text* label(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at, Vec2 size, int fontSize,
            TextAnchor align, Color color) {
    RectTransform* rt = element(name, parent, anchor, pivot, at, size);
    auto* t = rt->gameObject()->addComponent<Text>();
    t->setFontSize(fontSize);
    t->setFontStyle(FontStyle::Bold);
    t->setAlignment(align);
    t->setColor(color);
    t->setShadow(Color(0, 0, 0, 0.55f));
    t->raycastTarget = false;
    return t;
}

/// A portrait, a name and an HP bar in one top corner (the battles' panel); returns the bar's fill.
Image* hpPanel(GameObject* canvas, const Character& c, bool left, Color fill) {
    FighterPanel panel = BattleHud::fighterPanel(canvas, left, fill);
    BattleHud::showCharacter(panel, c);
    return panel.hp;
}

// A fixed id wins even in a demo. The random pick draws from the same generator as the opponent's,
// so fixing the player's id in a demo makes the opponent's pick the first draw here instead of the
// second, and the same seed may then give another opponent.
int pickPlayer(const DuelSettings& s, bool demo) {
    if (s.playerCharacter) return *s.playerCharacter;
    if (demo) return Random::fight().range(0, static_cast<int>(CharacterManager::characters().size()));
    return Data::getCharacterPlayer1();
}

/// Keeps the whole arena in view when the window changes shape after the arena was built: a
/// narrower screen pulls the camera back until the walls fit again.
class DuelCameraFit : public Component {
  public:
    float halfWidth = 0; // world units that must stay in view either side of the centre
    float minSize = DuelScene::CAMERA_SIZE;

  protected:
    void lateUpdate() override {
        if (Camera* cam = getComponent<Camera>())
            cam->orthographicSize = std::max(minSize, halfWidth / Screen::aspect());
    }
};

// Constructing this global puts build() in the scene registry under its name.
RegisterScene g_duel(DuelScene::NAME, &DuelScene::build);

} // namespace

// One object serves every load, so values set for one duel carry over to the next until someone
// resets them.
DuelSettings& DuelScene::settings() {
    static DuelSettings s;
    return s;
}

void DuelScene::build() {
    const DuelSettings& s = settings();
    const bool demo = gameOptions().demo;
    Camera* camera = Arena::camera(CAMERA_SIZE, CAMERA_Y);
    // The width to protect is fixed once, from the aspect at load: 7 * 1.78 gives about 12.44 at
    // 16:9. The clamp bounds it between 8.4 and 16.8, so a square window still keeps 8.4 units
    // either side in view by pulling the camera back to size 8.4.
    camera->gameObject()->addComponent<DuelCameraFit>()->halfWidth =
        CAMERA_SIZE * std::clamp(Screen::aspect(), 1.2f, 2.4f);
    Arena::build(Arena::halfWidthFor(CAMERA_SIZE), FLOOR_HALF_HEIGHT);

    int playerId = pickPlayer(s, demo);
    int opponentId = s.opponentCharacter
                         ? *s.opponentCharacter
                         : Random::fight().range(0, static_cast<int>(CharacterManager::characters().size()));
    Man* player = Arena::spawn(playerId, {-SPAWN_X, 0}, true, Constants::Tag::TAG_PLAYER_1, s.playerHP);
    Man* opponent = Arena::spawn(opponentId, {SPAWN_X, 0}, false, Constants::Tag::TAG_AI, s.opponentHP);
    // The HUD, the steering and the referee all reach into both fighters, so the build ends here
    // with only the camera, the arena and whichever fighter was made.
    if (!player || !opponent) {
        Log::error("Duel: a fighter could not be made");
        return;
    }
    // This cast is unchecked and rests on the false passed to spawn() for the opponent, just as
    // the ManPlayer cast below rests on the player's true. Change a flag and its cast together.
    auto* ai = static_cast<ManAI*>(opponent);
    ai->players = {player->gameObject()};
    if (player->character == opponent->character) // a mirror match: tint the opponent
        Man::changeMaterial(opponent->gameObject(),
                            Resources::load<Material>(Constants::Material::MATERIAL_COLOR_CHANGE1));

    GameObject* canvas = GameObject::create("HUD");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>()->sortingOrder = 10;
    auto* manPlayer = static_cast<ManPlayer*>(player);
    manPlayer->HPSlider = hpPanel(canvas, *player->character, true, Palette::GREEN);
    ai->HPSlider = hpPanel(canvas, *opponent->character, false, Palette::RED);
    Text* combo = label("Combo", canvas, {0.5f, 1}, {0.5f, 1}, {0, -170}, {800, 110}, 72,
                        TextAnchor::MiddleCenter, Palette::GOLD);
    combo->gameObject()->setActive(false);
    manPlayer->comboTip = combo;

    // InDemo outside a demo, and Never in either case, lead to the drag steering below.
    bool bot = s.bot == DuelBot::Always || (s.bot == DuelBot::InDemo && demo);
    if (bot) {
        auto* b = player->gameObject()->addComponent<PlayerBot>();
        b->opponents = {opponent};
    } else {
        GameObject* steer = GameObject::create("DragSteer");
        auto* d = steer->addComponent<DragSteer>();
        d->player = manPlayer;
        // DragSteer::place() gives ring and knob positions in the same coordinates, so both need
        // the same anchor and pivot or the knob would sit off its ring.
        Image* ring = image("DragRing", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200},
                            Color(1, 1, 1, 0.35f), ShapeTextures::sprite(ShapeTextures::ring(200, 10)));
        Image* knob = image("DragKnob", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {96, 96},
                            Color(1, 1, 1, 0.6f), ShapeTextures::sprite(ShapeTextures::disc(96)));
        d->ring = ring->rectTransform();
        d->knob = knob->rectTransform();
    }

    GameObject* refObject = GameObject::create("Referee");
    auto* referee = refObject->addComponent<DuelReferee>();
    // DuelReferee::start() hooks the fighters and writes the opening line, so these fields must be
    // filled before it runs.
    referee->player = player;
    referee->opponent = opponent;
    referee->print = s.print;
    referee->record = demo || Engine::get().config().headless; // a player's game keeps no lines
    // quitAfterResult stays empty when the program should keep running, as with DemoDefault
    // outside a demo. An empty value differs from 0, which asks to quit with no delay.
    switch (s.quit) {
    case DuelQuit::DemoDefault:
        if (demo) referee->quitAfterResult = 1.5f;
        break;
    case DuelQuit::After:
        referee->quitAfterResult = s.quitSeconds;
        break;
    case DuelQuit::Never:
        break;
    }
}

} // namespace flail
