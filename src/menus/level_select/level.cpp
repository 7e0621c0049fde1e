// Level: one level button.
#include "menus/level_select/level.h"

#include "core/sound_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/property_value.h"
#include "menus/menu_links.h"

#include <string>

namespace flail {

void Level::setValue(int star, bool unlocked, int level) {
    level_ = level;
    unlocked_ = unlocked;
    if (btn) btn->setSprite(unlocked ? unlockSp : lockSp);
    if (lockImg) lockImg->gameObject()->setActive(!unlocked);
    if (starObj) {
        starObj->setActive(unlocked);
        if (unlocked)
            if (auto* row = starObj->getComponent<PropertyValue>()) row->setValue(star);
    }
    if (txt) txt->setText(std::string(LABEL_PREFIX) + std::to_string(level + 1));
    Button* b = btn ? btn->gameObject()->getComponent<Button>() : nullptr;
    if (b && unlocked) b->onClick.addListener([this, level] { onLevelClick(level); });
}

void Level::setUnvisible() {
    if (btn) btn->gameObject()->setActive(false);
    if (starObj) starObj->setActive(false);
    if (lockImg) lockImg->gameObject()->setActive(false);
}

void Level::onLevelClick(int index) {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    MenuLinks::saveLevelCurrent(index);
    MenuLinks::load(MenuLinks::levelSceneName());
}

} // namespace flail
