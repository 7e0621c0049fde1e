// LevelPage: levels pageIndex*8 ... pageIndex*8+7, the ones past the catalogue's end hidden.
#include "menus/level_select/level_page.h"

#include "menus/level_select/level.h"
#include "menus/menu_links.h"

#include <algorithm>

namespace flail {

void LevelPage::start() {
    const int count = MenuLinks::levelCount();
    const int unlocked = MenuLinks::unlockedLevel();
    // The last level index on this page, cut at the end of the catalogue: with 20 levels, page 2
    // gets min(23, 19) = 19, so its slots for levels 20 to 23 are hidden.
    const int last = std::min(pageIndex * LEVELS_PER_PAGE + LEVELS_PER_PAGE - 1, count - 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        Level* slot = levels[i];
        if (!slot) continue;
        int level = pageIndex * LEVELS_PER_PAGE + static_cast<int>(i);
        // The unlocked value is the highest open index, itself included: 3 opens levels 0 to 3.
        if (level > last)
            slot->setUnvisible();
        else
            slot->setValue(MenuLinks::levelStar(level), unlocked >= level, level);
    }
}

} // namespace flail
