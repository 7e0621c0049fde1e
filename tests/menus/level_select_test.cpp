// The level selection: pages for a catalogue's size, the page it opens on, what the buttons of a
// page show (locks, stars, hidden slots), the arrows at the ends, and what a press does.
#include "battle/level/one_level_mode.h"
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/page_view.h"
#include "kit/widgets/property_value.h"
#include "menus/level_select/level.h"
#include "menus/level_select/level_page.h"
#include "menus/level_select/level_select_controller.h"
#include "menus/menu_fixture.h"

#include <algorithm>
#include <climits>

using namespace flail;
using namespace flail::test;

namespace {

// A catalogue of `count` copies of the shipped first level.
struct Levels {
    // Builds one JSON object per level, each ended by a newline, and puts the result in place of
    // the shared catalogue. Create it before opening a screen, since the pages are laid out from
    // the catalogue found then.
    explicit Levels(int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += R"({"aiConfig":[{"dr":1,"hp":30,"bs":1,"mi":1,"ac":55,"wa":10,"adc":10}],)"
                    R"("playerConfig":{"dr":0.6,"hp":120,"bs":1,"mi":0,"ac":95,"wa":10,"adc":10},)"
                    R"("mission_hp":40,"mission_time":60})"
                    "\n";
        OneLevelMode::loadFrom(text);
    }
    // The catalogue is global, so it is put back for the tests that follow. Tests declare Levels
    // before MenuScreen; locals are destroyed in reverse, so the screen is gone before its
    // catalogue is.
    ~Levels() { OneLevelMode::reset(); }
};

LevelSelectController* controller() {
    return Engine::get().findObjectOfType<LevelSelectController>();
}

// Searches by pageIndex because the order in which the engine returns the pages is not relied on;
// null when no page has that index.
LevelPage* page(int index) {
    for (LevelPage* p : Engine::get().findObjectsOfType<LevelPage>())
        if (p->pageIndex == index) return p;
    return nullptr;
}

bool active(GameObject* go) {
    return go && go->activeInHierarchy();
}

} // namespace

// A page holds eight levels, so 9 need two pages and 20 need three. The opening page fits
// (unlocked + 1) / 8, held to the last page: 6 gives 7 / 8 = 0, 7 gives 8 / 8 = 1 and 15 gives 2.
// With 16 levels, 15 would also give 2, but only pages 0 and 1 exist.
TEST(LevelSelect, PagesAndTheFirstPageFollowTheCatalogueAndTheUnlockedLevel) {
    struct Case {
        int levels, unlocked, pages, first;
    } cases[] = {
        {1, 0, 1, 0},
        {8, 0, 1, 0},
        {9, 0, 2, 0},
        {20, 0, 3, 0},
        {20, 6, 3, 0},
        {20, 7, 3, 1},
        {20, 14, 3, 1},
        {20, 15, 3, 2},
        {40, 22, 5, 2},
        {16, 15, 2, 1}, // every level of a full last page
                        // unlocked: the last page, not a
                        // missing one
        // Stored values outside 0..count read as the nearest valid one (no overflow at INT_MAX).
        {20, INT_MAX, 3, 2},
        {40, INT_MAX, 5, 4},
        {20, INT_MIN, 3, 0},
        {20, -5, 3, 0},
        {20, 40, 3, 2},
    };
    for (const Case& c : cases) {
        Levels levels(c.levels);
        MenuScreen s;
        Data::unlockLevel(c.unlocked);
        ASSERT_TRUE(s.open("LevelSelect"));
        LevelSelectController* ctl = controller();
        EXPECT_EQ(ctl->pageCount, c.pages) << c.levels << " levels";
        EXPECT_EQ(ctl->pageIndex, c.first) << c.levels << " levels, unlocked " << c.unlocked;
        EXPECT_EQ(ctl->page->currentPageIndex, c.first);
        // Each arrow is hidden at its own end, so a catalogue of one page shows neither.
        EXPECT_EQ(active(ctl->left), c.first != 0);
        EXPECT_EQ(active(ctl->right), c.first + 1 != c.pages);
    }
}

// Twenty levels leave indices 16 to 19 for the third page, which fills four of its eight slots.
// Unlocked 17 opens everything up to and including index 17, so slots 0 and 1 are open and slot 2
// is the first locked one.
TEST(LevelSelect, TheLastPageHidesItsEmptySlotsAndButtonsShowLocksAndStars) {
    Levels levels(20);
    MenuScreen s;
    Data::unlockLevel(17);
    Data::saveStarNormal(16, 2);
    Data::saveStarNormal(17, 5);
    ASSERT_TRUE(s.open("LevelSelect"));
    LevelPage* third = page(2);
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->levels.size(), 8u);
    // Counts the images that carry the row's filled sprite, so it reads what is drawn, not the
    // stored number.
    auto filled = [](Level* l) {
        auto* row = l->starObj->getComponent<PropertyValue>();
        return static_cast<int>(std::count_if(row->values.begin(), row->values.end(),
                                              [row](Image* i) { return i->sprite() == row->valueSp; }));
    };
    // Labels count from one: index 16 reads "17".
    EXPECT_EQ(third->levels[0]->txt->text(), "17");
    EXPECT_TRUE(third->levels[0]->unlocked());
    EXPECT_EQ(filled(third->levels[0]), 2);
    EXPECT_EQ(filled(third->levels[1]), 3) << "5 stars fill the three";
    EXPECT_FALSE(third->levels[2]->unlocked());
    EXPECT_TRUE(active(third->levels[2]->lockImg->gameObject()));
    EXPECT_FALSE(active(third->levels[2]->starObj));
    EXPECT_EQ(third->levels[3]->txt->text(), "20");
    // Unused slots stay in the page's list and only their buttons are hidden, so the size is still
    // eight.
    for (size_t i = 4; i < 8; ++i)
        EXPECT_FALSE(active(third->levels[i]->btn->gameObject())) << "slot " << i;
}

// An unlocked level stored at INT_MAX opens every level, at INT_MIN only the first; stars stored
// at INT_MAX or INT_MIN fill three and none.
TEST(LevelSelect, StoredValuesOutsideTheirRangesShowAsTheNearestValidOne) {
    // The first level is open whatever is stored, so values below zero still give 1.
    struct Case {
        int unlocked, openOnFirstPage;
    } cases[] = {{INT_MAX, 8}, {INT_MIN, 1}, {-1, 1}};
    for (const Case& c : cases) {
        Levels levels(16);
        MenuScreen s;
        Data::unlockLevel(c.unlocked);
        Data::saveStarNormal(0, INT_MAX);
        Data::saveStarNormal(1, INT_MIN);
        ASSERT_TRUE(s.open("LevelSelect"));
        LevelPage* first = page(0);
        ASSERT_NE(first, nullptr);
        int open = 0;
        for (Level* l : first->levels)
            open += l->unlocked() ? 1 : 0;
        EXPECT_EQ(open, c.openOnFirstPage) << "unlocked " << c.unlocked;
        auto* row = first->levels[0]->starObj->getComponent<PropertyValue>();
        EXPECT_EQ(std::count_if(row->values.begin(), row->values.end(),
                                [row](Image* i) { return i->sprite() == row->valueSp; }),
                  3);
        // Only here is the second level open; a locked one hides its star row, so its stars mean
        // nothing in the other rounds.
        if (c.unlocked == INT_MAX) {
            auto* second = first->levels[1]->starObj->getComponent<PropertyValue>();
            EXPECT_EQ(std::count_if(second->values.begin(), second->values.end(),
                                    [second](Image* i) { return i->sprite() == second->valueSp; }),
                      0);
        }
    }
}

TEST(LevelSelect, StarRowsFillTheSmallerOfTheValueAndTheRow) {
    MenuScreen s;
    ASSERT_TRUE(s.open("LevelSelect"));
    auto* row = page(0)->levels[0]->starObj->getComponent<PropertyValue>();
    const struct { int value, filled; } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& c : cases) {
        // One row is used for all values, so each call must set all three stars again: a value of
        // 2 leaves the first two filled and the third on the background sprite.
        row->setValue(c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row->values[static_cast<size_t>(i)]->sprite(), i < c.filled ? row->valueSp : row->bgSp)
                << "value " << c.value << ", star " << i;
    }
}

TEST(LevelSelect, ArrowsStopAtTheEndsWithAWarningAndPressesOnlyOpenUnlockedLevels) {
    Levels levels(20);
    MenuScreen s;
    ASSERT_TRUE(s.open("LevelSelect"));
    LevelSelectController* ctl = controller();
    {
        // The capture lives only for this block, so the warning must come from this call. The
        // method is called directly because the arrow is hidden on the first page and cannot be
        // tapped.
        LogCapture log;
        ctl->prePage();
        EXPECT_TRUE(log.has(LogLevel::Warning));
        EXPECT_EQ(ctl->page->currentPageIndex, 0);
    }
    ASSERT_TRUE(s.tap("RightButton"));
    // Gives the page time to finish its slide before the next tap.
    s.ui.runSeconds(1.1);
    ASSERT_TRUE(s.tap("RightButton"));
    s.ui.runSeconds(1.1);
    EXPECT_EQ(ctl->page->currentPageIndex, 2);
    EXPECT_FALSE(active(ctl->right));
    EXPECT_TRUE(active(ctl->left));
    {
        LogCapture log;
        ctl->nextPage();
        EXPECT_TRUE(log.has(LogLevel::Warning));
        EXPECT_EQ(ctl->page->currentPageIndex, 2);
    }
    // These two taps come without that pause between them and must still move two pages, from 2 to
    // 0.
    ASSERT_TRUE(s.tap("LeftButton"));
    ASSERT_TRUE(s.tap("LeftButton"));
    s.ui.runSeconds(1.1);
    EXPECT_EQ(ctl->page->currentPageIndex, 0);

    // The eighth tile on a new profile, where only the first level is open. The notice counts from
    // one, so index 7 is named level 8 and the level to win is 7.
    Level* locked = page(0)->levels[7];
    s.ui.tap(UiHarness::screenPointOf(locked->btn->gameObject()));
    s.ui.runFrames(3);
    EXPECT_EQ(s.scene(), "LevelSelect") << "a locked level opens nothing";
    EXPECT_EQ(UiHarness::textOf("LockedNotice"), "Win level 7 to open level 8") << "but says what opens it";
    // The notice and the caption share one place and are swapped by their enabled flags, so both
    // are checked before and after the wait.
    auto shown = [](const char* name) { return GameObject::find(name)->getComponent<Text>()->enabled(); };
    EXPECT_TRUE(shown("LockedNotice"));
    EXPECT_FALSE(shown("PageCaption")) << "in the caption's place";
    s.ui.runSeconds(5);
    EXPECT_FALSE(shown("LockedNotice")) << "for a few seconds";
    EXPECT_TRUE(shown("PageCaption"));
    // The same kind of press on an open tile, to show that the lock and not the tap stopped the
    // first one; the stored level is the zero-based index.
    Level* open = page(0)->levels[0];
    s.ui.tap(UiHarness::screenPointOf(open->btn->gameObject()));
    EXPECT_TRUE(s.waitForScene("OneLevel_gaint"));
    EXPECT_EQ(Data::getLevelCurrent(), 0);
}

TEST(LevelSelect, TheBackKeyIsTheBackButton) {
    MenuScreen s;
    ASSERT_TRUE(s.open("LevelSelect"));
    // The key is only queued here; the wait that follows runs the frames in which the screen
    // reacts to it.
    Input::injectKey(Key::Back);
    EXPECT_TRUE(s.waitForScene("Start"));
}
