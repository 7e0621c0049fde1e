// BattleScene: the skeleton both battle scenes are built on. The stage (the arena under the
// battle camera), the hit feel, the HUD every battle shows, the damage numbers kept clear of
// it, the pause card and the wiring of the drag controller and of buttons to the battle's
// components are written here once; each mode's scene adds what is its own (the level's guide,
// clock and stars; endless's kill counter and relive offer) and wires its managers.
#pragma once

#include "battle/battle_drag_pad.h"
#include "battle/battle_hud.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace flail {

class Camera;
class CameraResize;
class GameObject;
class RectTransform;
class Text;
struct ArenaTheme;

/// The arena and the camera that frames the fight.
struct BattleStage {
    Camera* camera = nullptr;
    CameraResize* framing = nullptr; // on the camera's object
};

/// What the HUD of a battle is made of; the scene names the parts that differ.
struct BattleHudSpec {
    std::string canvasName = "BattleHUD";
    int sortingOrder = 10;
    bool opponentPanel = false;     // a level shows its (first) opponent's panel top right
    std::string opponentBarCaption; // the transient bar's caption until a hit names the fighter
    std::string counterCaption;     // the centre pill's caption ("TIME", "KILLS")
};

struct BattleHudParts {
    GameObject* canvas = nullptr;
    DragControl drag;
    FighterPanel player;
    FighterPanel opponent; // empty unless asked for
    TransientBar opponentBar;
    Text* combo = nullptr;
    Text* coins = nullptr;
    CenterCounter counter;
    Button* pauseButton = nullptr;
};

/// One button of a pause card, top to bottom.
struct PauseEntry {
    const char* name;
    const char* label;
    bool primary;
    std::function<void()> act;
};

namespace BattleScene {

/// The battle camera (`cameraSize` half-height during the countdown), its framing, the theme's
/// sky, the walled floor, the ambience and the land round the walls.
BattleStage stage(const ArenaTheme& theme, float halfWidth, float halfHeight, float cameraSize);
/// What a hit, a mirror match and the last blow look and sound like.
void feel(bool endless);
/// The HUD: the drag area first (so every button above it takes its own presses), then the
/// player's panel, the opponent's if asked for, the transient bar, combo, coins, the centre pill
/// and the pause button. The damage numbers keep clear of the combo text and the top row.
BattleHudParts hud(const BattleHudSpec& spec);
/// A pause screen on the overlay canvas: the backdrop ("PausePanel"), a card with the title and
/// the entries' buttons. Returns the backdrop, hidden by the battle's flow until it pauses.
GameObject* pauseScreen(GameObject* overlay, std::initializer_list<PauseEntry> entries);

/// A call of `op(args...)` on `target` that does nothing once the target is gone (a button's
/// listener outliving its battle's components).
template <class T, class... A>
std::function<void()> call(T* target, void (T::*op)(A...), std::type_identity_t<A>... args) {
    Ref<T> t = target;
    return [t, op, args...] {
        if (T* x = t.get()) (x->*op)(args...);
    };
}

/// Runs `op` on `target` at each click while the target lives.
template <class T> void onClick(Button* button, T* target, void (T::*op)()) {
    button->onClick.addListener(call(target, op));
}

/// The drag area's begin, move and end handed to the spawner's dragBegin, drag(handle), dragEnd.
template <class Spawner> void wireDrag(const DragControl& drag, Spawner* spawner) {
    Ref<Spawner> g = spawner;
    drag.pad->onBegin = [g] {
        if (Spawner* s = g.get()) s->dragBegin();
    };
    drag.pad->onMove = [g](RectTransform* handle) {
        if (Spawner* s = g.get()) s->drag(handle);
    };
    drag.pad->onEnd = [g] {
        if (Spawner* s = g.get()) s->dragEnd();
    };
}

/// The HUD pieces every spawner drives: the player's bar, portrait and name, the transient
/// opponent bar, the combo tip and the drag controller.
template <class Spawner> void wireSpawnerHud(Spawner* gen, const BattleHudParts& h) {
    gen->HPSliderPlayer = h.player.hp;
    gen->headPlayer = h.player.portrait;
    gen->namePlayer = h.player.name;
    gen->HPSliderAIObj = h.opponentBar.root;
    gen->nameAIHide = h.opponentBar.name;
    gen->comboTip = h.combo;
    gen->contoller = h.drag.base;
    gen->contollerDot = h.drag.dot;
}

} // namespace BattleScene
} // namespace flail
