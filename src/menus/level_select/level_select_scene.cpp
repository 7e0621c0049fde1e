// The "LevelSelect" scene: pages of eight level buttons (two rows of four) in a paged scroll
// view between the page arrows, with a page caption under them and the back button. A level
// button shows its number and stars, or a padlock while locked; a press on a locked one says, in
// the caption's place, what opens it.
#include "content/art/art_sprites.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "kit/ui_kit.h"
#include "kit/ui_style.h"
#include "kit/widgets/notice.h"
#include "kit/widgets/page_view.h"
#include "kit/widgets/property_value.h"
#include "menus/level_select/level.h"
#include "menus/level_select/level_page.h"
#include "menus/level_select/level_select_controller.h"

#include <string>

namespace flail {
namespace {

// Serves as the width of the view, the width of a page and the step between pages. They have to
// stay equal for exactly one page to fill the view.
constexpr float PAGE_WIDTH = 1240;
constexpr float PAGE_HEIGHT = 620;
constexpr SpriteBorder TILE_SLICE{44, 44, 44, 44};

Level* levelButton(GameObject* page, int slot, Notice* notice) {
    // Slots run left to right, then down: slot 5 is column 1 of row 1, which puts it at x = (1 -
    // 1.5) * 300 = -150 and y = -150.
    const float col = static_cast<float>(slot % 4), row = static_cast<float>(slot / 4);
    const Vec2 at{(col - 1.5f) * 300.0f, row == 0 ? 150.0f : -150.0f};
    GameObject* cell = UiFactory::element("Slot" + std::to_string(slot + 1), page,
                                          UiLayout::centred({0.5f, 0.5f}, at, {240, 280}))
                           ->gameObject();
    // The cell stays inactive until all fields of its Level are filled in, and is switched on at
    // the end.
    cell->setActive(false);
    auto* level = cell->addComponent<Level>();
    level->notice = notice;
    level->unlockSp = artSprite("ui/button_blue", 100, TILE_SLICE);
    level->lockSp = artSprite("ui/button_grey", 100, TILE_SLICE);
    // Starts with the locked face and no text; Level::setValue picks the real sprite and number
    // once the page knows its levels.
    Button* face = UiFactory::button("Face", cell, UiLayout::centred({0.5f, 1}, {0, -105}, {210, 200}),
                                     level->lockSp, Color::white(), "");
    face->gameObject()->getComponent<Image>()->setType(Image::Type::Sliced);
    // Must be the Image on the button's own object, because setValue and the shake both reach the
    // Button's object through it.
    level->btn = face->gameObject()->getComponent<Image>();
    level->txt =
        UiFactory::text("Number", face->gameObject(), UiLayout::stretch({0, 0}, {1, 1}, {0, 14}, {0, -4}), "",
                        72, UiStyle::TEXT, TextAnchor::MiddleCenter, FontStyle::Bold);
    level->txt->setShadow(UiStyle::TEXT_SHADOW, {0, -4});
    // A child of the face, so it moves with the face in the shake and disappears with it on an
    // empty slot.
    level->lockImg =
        UiKit::lockBadge("Lock", face->gameObject(), UiLayout::centred({1, 1}, {-22, -22}, {84, 84}));
    // Hangs from the cell and not from the face, which is why setUnvisible has to hide the stars
    // separately.
    StarRow stars = UiKit::starRow("Stars", cell, UiLayout::centred({0.5f, 0}, {0, 34}, {210, 70}));
    // Has to sit on the row's root: setValue looks for the PropertyValue on starObj itself.
    auto* value = stars.root->addComponent<PropertyValue>();
    value->values.assign(stars.stars.begin(), stars.stars.end());
    value->valueSp = UiKit::starOn();
    value->bgSp = UiKit::starOff();
    level->starObj = stars.root;
    cell->setActive(true);
    return level;
}

// Pages are anchored to the left edge of the content and placed by index, so page 2 starts at x =
// 2480. The controller fills in pageIndex after this returns.
LevelPage* levelPage(GameObject* content, int index, Notice* notice) {
    GameObject* go = UiFactory::element("Page" + std::to_string(index + 1), content,
                                        UiLayout::at({0, 0.5f}, {PAGE_WIDTH * static_cast<float>(index), 0},
                                                     {PAGE_WIDTH, PAGE_HEIGHT}, {0, 0.5f}))
                         ->gameObject();
    go->setActive(false);
    auto* page = go->addComponent<LevelPage>();
    // The order of adding matters: LevelPage::start gives the entry at position i the level
    // pageIndex * 8 + i.
    for (int i = 0; i < LevelPage::LEVELS_PER_PAGE; ++i)
        page->levels.push_back(levelButton(go, i, notice));
    go->setActive(true);
    return page;
}

// "Page 2 of 5" under the view, following the page view once the controller has made it; it
// gives way while a locked level's notice shows there.
class PageCaption : public Component {
  public:
    // The controller and the label must both be set before the first lateUpdate, which uses them
    // unchecked. The notice may stay null, and the caption then always shows.
    LevelSelectController* controller = nullptr;
    Text* label = nullptr;
    Notice* notice = nullptr;

  protected:
    void lateUpdate() override {
        const bool noticeUp = notice && notice->showing();
        // The label should be enabled exactly when the notice is not up, so equal values mean that
        // it is in the wrong state. It is switched only then, not on every frame.
        if (label->enabled() == noticeUp) label->setEnabled(!noticeUp);
        // The page view exists only after the controller's start, and an empty catalogue has no
        // pages to count.
        if (!controller->page || controller->pageCount == 0) return;
        std::string t = "Page " + std::to_string(controller->page->currentPageIndex + 1) + " of " +
                        std::to_string(controller->pageCount);
        // The string is built each frame, but the label is touched only when the page or the count
        // has changed.
        if (t != label->text()) label->setText(t);
    }
};

void buildLevelSelectScene() {
    GameObject* canvas = UiKit::menuScreen("Canvas");
    GameObject* ctrlObj = GameObject::create("LevelSelectController");
    // Held inactive while the scene is wired up. The controller's awake needs the page template
    // and the content object, and both are set further down.
    ctrlObj->setActive(false);
    auto* c = ctrlObj->addComponent<LevelSelectController>();
    UiKit::topBar(canvas, "Select level", ClickSound::Silent)->onClick.addListener([c] { c->back(); });

    const Vec2 mid{0.5f, 0.5f};
    const float bandMid = -UiStyle::TOP_BAR_HEIGHT * 0.5f + 20;
    // An invisible image that gives the view its rectangle; the mask added to it cuts off the
    // pages lying to either side.
    Image* view =
        UiFactory::image("PageView", canvas, UiLayout::centred(mid, {0, bandMid}, {PAGE_WIDTH, PAGE_HEIGHT}),
                         nullptr, Color::clear());
    view->gameObject()->addComponent<RectMask2D>();
    // Anchor and pivot are at the left edge, so when awake widens the content to hold all pages it
    // grows to the right and page 0 stays in place.
    RectTransform* content =
        UiFactory::element("LevelPages", view->gameObject(),
                           UiLayout::at({0, 0.5f}, {0, 0}, {PAGE_WIDTH, PAGE_HEIGHT}, {0, 0.5f}));
    auto* scroll = view->gameObject()->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->inertia = false;
    c->pageView = view->gameObject();
    c->levelPageParent = content->gameObject();
    // One notice serves all the level buttons, so pressing another locked level reuses it. It has
    // the same centre as the page caption, which is why PageCaption steps aside.
    Notice* notice = UiKit::notice(
        "LockedNotice", canvas, UiLayout::centred(mid, {0, bandMid - PAGE_HEIGHT * 0.5f - 40}, {1200, 56}));
    // Runs later, from the controller's awake, once per page. The notice pointer is captured by
    // value because this function's locals are gone by the time a later call could need them.
    c->levelPageItemPrefab = [notice](GameObject* parent, int index) {
        return levelPage(parent, index, notice);
    };

    // Half the page width plus 110 gives 730 from the centre, so the arrows stand outside the view
    // and its mask does not cut them.
    const float arrowX = PAGE_WIDTH * 0.5f + 110;
    Button* left =
        UiKit::iconButton("LeftButton", canvas, mid, {-arrowX, bandMid}, KitIcon::Left, ClickSound::Silent);
    left->onClick.addListener([c] { c->prePage(); });
    Button* right =
        UiKit::iconButton("RightButton", canvas, mid, {arrowX, bandMid}, KitIcon::Right, ClickSound::Silent);
    right->onClick.addListener([c] { c->nextPage(); });
    // The arrows' shadows go with them.
    c->left = left->gameObject();
    c->right = right->gameObject();
    // Sits on the canvas, which is already in use, so it may update before the controller has a
    // page view; lateUpdate allows for that.
    auto* caption = canvas->addComponent<PageCaption>();
    caption->controller = c;
    caption->label = UiFactory::text(
        "PageCaption", canvas, UiLayout::centred(mid, {0, bandMid - PAGE_HEIGHT * 0.5f - 40}, {400, 50}), "",
        UiStyle::TYPE_CAPTION, UiStyle::TEXT_MUTED);
    caption->notice = notice;
    // Comes last, once the template, the content and the arrows are all in place for the
    // controller's awake and start.
    ctrlObj->setActive(true);
}

// A constant at namespace scope, so the scene is registered during static initialisation, with no
// call from elsewhere.
const RegisterScene registration("LevelSelect", &buildLevelSelectScene);

} // namespace
} // namespace flail
