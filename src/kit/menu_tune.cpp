// The menu screens' switch from the fight tune.
#include "kit/menu_tune.h"

#include "core/sound_manager.h"

namespace flail {

void MenuTune::awake() {
    if (SoundManager* s = SoundManager::instance(); s && s->bgMusicFight) s->playBgMusic(false);
}

} // namespace flail
