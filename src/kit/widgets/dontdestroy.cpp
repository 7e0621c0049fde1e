// Dontdestroy: one call at creation.
#include "kit/widgets/dontdestroy.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace flail {

void Dontdestroy::awake() {
    Engine::get().dontDestroyOnLoad(gameObject());
}

} // namespace flail
