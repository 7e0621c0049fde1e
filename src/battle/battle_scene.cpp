// The skeleton both battle scenes are built on: stage, feel, HUD and pause screen.
#include "battle/battle_scene.h"

#include "battle/arena.h"
#include "battle/battle_panels.h"
#include "battle/camera_resize.h"
#include "battle/framing_monitor.h"
#include "battle/hit_feel.h"
#include "battle/hud_yield.h"
#include "battle/knock_out.h"
#include "battle/offscreen_marker.h"
#include "battle/player_marker.h"
#include "content/art/palette.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"

namespace flail::BattleScene {

// Puts together what the battle scenes share: the arena with its camera, the hit feedback object,
// the HUD and the pause card. The pieces find each other through the scene, so order matters:
// `hud` looks up the main camera's framing and the object named "BattleFeel", which means `stage`
// and `feel` have to run before it. If either is absent the HUD is still built, only without that
// link. The returned structs carry the pointers a mode needs to wire its own managers.
BattleStage stage(const ArenaTheme& theme, float halfWidth, float halfHeight, float cameraSize) {
    BattleStage s;
    s.camera = Arena::camera(cameraSize);
    Arena::paintSky(s.camera, theme);
    s.framing = s.camera->gameObject()->addComponent<CameraResize>();
    Arena::build(halfWidth, halfHeight, theme);
    Arena::ambience(halfWidth, halfHeight, theme);
    // Past the land round the walls the camera sees the theme's sky, which the land darkens into.
    Arena::surroundings(halfWidth, halfHeight, theme);
    // Opponents out of view show at the screen's edge; the monitor counts how well it all fits.
    GameObject* watch = GameObject::create("Framing");
    // Made before the monitor, which is handed a pointer to it; both read the same framing
    // component on the camera.
    auto* marker = watch->addComponent<OffscreenMarker>();
    marker->framing = s.framing;
    auto* monitor = watch->addComponent<FramingMonitor>();
    monitor->framing = s.framing;
    monitor->marker = marker;
    // The monitor gets the half sizes with the walls added, not those of the open floor.
    monitor->wallHalfWidth = halfWidth + Arena::WALL;
    monitor->wallHalfHeight = halfHeight + Arena::WALL;
    return s;
}

void feel(bool endless) {
    // `hud` finds this object by its name, so a rename has to be made in both places.
    GameObject* feel = GameObject::create("BattleFeel");
    feel->addComponent<HitFeel>();
    feel->addComponent<KnockOut>()->endless = endless;
    feel->addComponent<PlayerMarker>();
}

BattleHudParts hud(const BattleHudSpec& spec) {
    BattleHudParts h;
    h.canvas = BattleHud::canvas(spec.canvasName, spec.sortingOrder);
    h.drag = BattleHud::dragControl(h.canvas);
    h.player = BattleHud::fighterPanel(h.canvas, true, Palette::GREEN);
    // Without an opponent panel its pointers stay null, and the loops below skip a null root.
    if (spec.opponentPanel) h.opponent = BattleHud::fighterPanel(h.canvas, false, Palette::RED);
    h.opponentBar = BattleHud::transientBar(h.canvas, spec.opponentBarCaption);
    h.combo = BattleHud::comboText(h.canvas);
    h.coins = BattleHud::coinCounter(h.canvas);
    h.counter = BattleHud::centerCounter(h.canvas, spec.counterCaption);
    h.pauseButton = BattleHud::pauseButton(h.canvas);

    // The top row fades over a fighter under it.
    auto* yield = h.canvas->addComponent<HudYield>();
    if (Camera* cam = Camera::main()) yield->framing = cam->getComponent<CameraResize>();
    // `coinCounter` returns just the text; its parent is taken so that the row yields as a whole.
    GameObject* coinsRow = h.coins ? h.coins->gameObject()->transform.parent() : nullptr;
    // The combo text and the pause button are not handed over, so this component does not fade
    // them.
    for (GameObject* g : {h.player.root, h.opponent.root, h.opponentBar.root, h.counter.root, coinsRow})
        if (g) yield->add(g->getComponent<RectTransform>());

    if (GameObject* feelGo = GameObject::find("BattleFeel"))
        if (auto* hitFeel = feelGo->getComponent<HitFeel>()) {
            hitFeel->combo = h.combo;
            // This list differs from the one above: the pause button is in, the coin row is out.
            // Entries are appended, so a second HUD in the same scene would add to the first
            // one's.
            for (GameObject* g : {h.player.root, h.opponent.root, h.opponentBar.root, h.counter.root,
                                  h.pauseButton->gameObject()})
                if (g) hitFeel->keepClear.push_back(g->getComponent<RectTransform>());
        }
    return h;
}

GameObject* pauseScreen(GameObject* overlay, std::initializer_list<PauseEntry> entries) {
    constexpr float STEP = 150; // between the buttons' centres
    GameObject* panel = BattlePanels::backdrop(overlay, "PausePanel");
    // Each entry adds 160 while the buttons step by 150, so the space under the last one grows by
    // 10 per entry.
    const float height = 180 + 160 * static_cast<float>(entries.size());
    GameObject* card = BattlePanels::card(panel, "PauseCard", {640, height});
    UiFactory::text("PauseTitle", card, UiLayout::at({0.5f, 1}, {0, -40}, {560, 90}), "PAUSED", 64,
                    Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->setShadow(Color(0, 0, 0, 0.5f));
    // The first button 240 below the card's top edge, under the title.
    float y = height / 2 - 240;
    for (const PauseEntry& e : entries) {
        UiLayout at = UiLayout::centred({0.5f, 0.5f}, {0, y}, {440, UiStyle::BUTTON_HEIGHT});
        Button* b = e.primary ? UiKit::primaryButton(e.name, card, at, e.label, ClickSound::Silent)
                              : UiKit::secondaryButton(e.name, card, at, e.label, ClickSound::Silent);
        // The listener can outlive the battle's components, so an action on one of them should be
        // made with `call`, which checks the target at each click.
        b->onClick.addListener(e.act);
        y -= STEP;
    }
    return panel;
}

} // namespace flail::BattleScene
