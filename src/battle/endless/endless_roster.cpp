// Filling the endless battle's fighter and effect pools once its scene is built (an after-build
// call of every scene).
#include "battle/endless/endless_roster.h"

#include "battle/endless/one_endless_man_gen_manager.h"
#include "combat/character_manager.h"
#include "combat/man_player.h"
#include "content/effects/combat_effects.h"
#include "core/data.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

#include <string_view>

namespace flail {
namespace {

void afterBuild(std::string_view) {
    if (Engine* e = Engine::current()) EndlessRoster::prepare(*e);
}

struct Registrar {
    Registrar() { SceneRegistry::addAfterBuild(&afterBuild); }
} g_registrar;

} // namespace

void EndlessRoster::prepare(Engine& engine) {
    const auto* spawner = engine.findObjectOfType<OneEndlessManGenManager>();
    if (!spawner) return;
    CombatEffects::prewarm(MOST_FIGHTERS);
    Data::reserveFightKeys();
    const ManPlayer* player = spawner->manPlayer.get();
    const int playerId = player && player->character ? player->character->id : -1;
    for (const Character& c : CharacterManager::characters()) {
        Resources::prewarm(c.prefab, c.id == playerId ? COPIES + 1 : COPIES);
        Resources::load<Sprite>(c.head); // the off-screen marker's portrait of it
    }
}

} // namespace flail
