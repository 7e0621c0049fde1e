// LevelSelectController: pages, first page, arrows.
#include "menus/level_select/level_select_controller.h"

#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/page_view.h"
#include "menus/level_select/level_page.h"
#include "menus/menu_links.h"

#include <algorithm>

namespace flail {

void LevelSelectController::awake() {
    const int count = MenuLinks::levelCount();
    // Rounds up so that a part-filled page counts too: 20 levels give (20 + 7) / 8 = 3 pages.
    pageCount = (count + levelsCountInPage - 1) / levelsCountInPage;
    float width = 0;
    for (int i = 0; i < pageCount && levelPageItemPrefab && levelPageParent; ++i) {
        LevelPage* p = levelPageItemPrefab(levelPageParent, i);
        if (!p) continue;
        // LevelPage::start works out its level numbers from this index, so it must be set before
        // that runs.
        p->pageIndex = i;
        Transform& t = p->gameObject()->transform;
        t.setLocalScale({1, 1, 1});
        Vec3 at = t.localPosition();
        t.setLocalPosition({at.x, at.y, 0});
        // Adds up the real page widths, so the content ends exactly where the last page does:
        // three pages of 1240 give 3720.
        if (auto* rt = p->gameObject()->getComponent<RectTransform>()) width += rt->size().x;
    }
    if (levelPageParent)
        if (auto* content = levelPageParent->getComponent<RectTransform>())
            content->setSizeDelta({width, content->sizeDelta().y});
    pageIndex = firstPage(MenuLinks::unlockedLevel(), pageCount);
}

int LevelSelectController::firstPage(int unlocked, int pages) {
    // Unlocked level 6 gives 7 / 8 = page 0, while level 7 gives 8 / 8 = page 1, where the next
    // level sits.
    int page = (unlocked + 1) / levelsCountInPage;
    // With every level of a full last page unlocked the page after it does not exist: open the
    // last one, so the arrows match what shows.
    return pages > 0 ? std::min(page, pages - 1) : page;
}

// The PageView is added here at run time, so page is null until then; prePage, nextPage and the
// caption check for that.
void LevelSelectController::start() {
    if (!pageView) return;
    page = pageView->addComponent<PageView>();
    page->OnPageChanged.addListener([this](int index) { onPageChanged(index); });
    page->pageTo(pageIndex);
    // Sets the arrows for the opening page directly, so they do not depend on pageTo raising the
    // event.
    onPageChanged(pageIndex);
}

void LevelSelectController::update() {
    if (Input::backKeyDown()) back();
}

void LevelSelectController::back() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
    MenuLinks::load(MenuLinks::HOME);
    MenuLinks::showInterstitial();
}

void LevelSelectController::prePage() {
    // Steps from the view's current page, not from pageIndex, which keeps the opening page. There
    // is no range check here: onPageChanged hides the arrow that would lead past an end.
    if (page) page->smoothPageTo(page->currentPageIndex - 1);
}

void LevelSelectController::nextPage() {
    if (page) page->smoothPageTo(page->currentPageIndex + 1);
}

void LevelSelectController::onPageChanged(int index) {
    if (left) left->setActive(index != 0);
    // With a single page, index 0 is both the first and the last, so both arrows are hidden.
    if (right) right->setActive(index + 1 != pageCount);
}

} // namespace flail
