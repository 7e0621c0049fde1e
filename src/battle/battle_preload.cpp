// Filling a battle's effect pools once its scene is built.
#include "battle/battle_preload.h"

#include "battle/offscreen_marker.h"
#include "combat/man.h"
#include "content/effects/combat_effects.h"
#include "core/data.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <string_view>

namespace flail {
namespace {

void afterBuild(std::string_view) {
    if (Engine* e = Engine::current()) BattlePreload::prepare(*e);
}

struct Registrar {
    Registrar() { SceneRegistry::addAfterBuild(&afterBuild); }
} g_registrar;

} // namespace

void BattlePreload::prepare(Engine& engine) {
    // Its portraits are painted here, in the loading frame, not in the countdown's first frame.
    if (auto* marker = engine.findObjectOfType<OffscreenMarker>()) marker->prepare();
    const int fighters = static_cast<int>(engine.findObjectsOfType<Man>().size());
    if (fighters <= 0) return;
    CombatEffects::prewarm(fighters);
    Data::reserveFightKeys();
}

} // namespace flail
