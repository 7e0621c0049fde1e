// Level: one level button.
#include "menus/level_select/level.h"

#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/notice.h"
#include "kit/widgets/nudge.h"
#include "kit/widgets/property_value.h"
#include "menus/menu_links.h"

#include <string>

namespace flail {

// Adds a click listener without removing an earlier one, so call it once per button, as
// LevelPage::start does. A second call would make one press run both handlers.
void Level::setValue(int star, bool unlocked, int level) {
    level_ = level;
    unlocked_ = unlocked;
    if (btn) btn->setSprite(unlocked ? unlockSp : lockSp);
    if (lockImg) lockImg->gameObject()->setActive(!unlocked);
    if (starObj) {
        starObj->setActive(unlocked);
        // The row is filled only for an unlocked level; a locked one hides it and ignores star.
        if (unlocked)
            if (auto* row = starObj->getComponent<PropertyValue>()) row->setValue(star);
    }
    // Levels count from 0 inside and from 1 on screen: level 6 is labelled "7".
    if (txt) txt->setText(std::string(LABEL_PREFIX) + std::to_string(level + 1));
    Button* b = btn ? btn->gameObject()->getComponent<Button>() : nullptr;
    if (b && unlocked) b->onClick.addListener([this, level] { onLevelClick(level); });
    if (b && !unlocked) b->onClick.addListener([this, level] { onLockedClick(level); });
}

// The number needs no line of its own, as the scene builds it as a child of the face.
void Level::setUnvisible() {
    if (btn) btn->gameObject()->setActive(false);
    if (starObj) starObj->setActive(false);
    if (lockImg) lockImg->gameObject()->setActive(false);
}

// The 0-based index of a locked level equals the displayed number of the level before it, so index
// is used unchanged for the level to win.
std::string Level::opensWith(int index) {
    // Winning a level opens the next one.
    return "Win level " + std::to_string(index) + " to open level " + std::to_string(index + 1);
}

void Level::onLockedClick(int index) {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    if (btn) Nudge::on(btn->gameObject())->shake();
    if (notice) notice->show(opensWith(index));
    Log::info("level select: level " + std::to_string(index + 1) + " is locked");
}

void Level::onLevelClick(int index) {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    // The level is stored first, so the choice is in place when the battle scene is requested.
    MenuLinks::saveLevelCurrent(index);
    MenuLinks::load(MenuLinks::levelSceneName());
}

} // namespace flail
