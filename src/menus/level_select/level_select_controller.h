// LevelSelectController: the level selection screen. It makes one page of eight level buttons
// per eight levels of the catalogue, side by side in a paged scroll view, opens on the page of
// the level after the highest unlocked one, and shows each arrow only where there is a page to
// go to. The back button and the back key return to the start screen.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace flail {

class GameObject;
class LevelPage;
class PageView;

class LevelSelectController : public Component {
  public:
    static constexpr int levelsCountInPage = 8;

    /// Makes one page (a LevelPage with its eight buttons) under the content; the scene's
    /// template. Given the page's position so it can be placed side by side.
    std::function<LevelPage*(GameObject* parent, int index)> levelPageItemPrefab;
    GameObject* pageView = nullptr;        // the scroll view (with its ScrollRect)
    GameObject* levelPageParent = nullptr; // the scroll view's content
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    std::vector<int> unlockedLevels; // kept for the screen's editor data; unused
    PageView* page = nullptr;
    int pageIndex = 0;
    int pageCount = 0;

    void back();
    void prePage();
    void nextPage();
    void onPageChanged(int index);
    /// The page shown first: the one of the level after the highest unlocked one (0..unlocked
    /// as the level mode reads it), the last of `pages` when that page does not exist.
    static int firstPage(int unlocked, int pages);

  protected:
    void awake() override;
    void start() override;
    void update() override;
};

} // namespace flail
