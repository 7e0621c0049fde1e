// The start screen: when the daily reward is due (stored count and date against today), what a
// run of days pays, how the day entries are recoloured, and that the back key only logs.
#include "core/data.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menus/menu_fixture.h"
#include "menus/start/daily_reward.h"
#include "menus/start/start_controller.h"

#include <climits>

using namespace flail;
using namespace flail::test;

namespace {

StartController* controller() {
    return Engine::get().findObjectOfType<StartController>();
}

} // namespace

TEST(StartScreen, ARewardIsDueByTheStoredCountAndDate) {
    struct Case {
        int count;
        const char* stored; // nullptr: never collected
        LocalDate today;
        bool due;
    } cases[] = {
        {0, nullptr, {2024, 3, 7}, true},     // fresh profile
        {0, "2024-3-7", {2024, 3, 7}, false}, // collected today
        {1, "2024-3-7", {2024, 3, 17}, true}, // "7" is not "17"
        {1, "2024-3-7", {2025, 3, 7}, true},  // a year later
        {1, "2024-3-7", {2024, 4, 7}, true},  // a month later
        {2, "2024-3-8", {2024, 3, 7}, true},  // the clock moved back a day
        {4, "2024-3-6", {2024, 3, 7}, true},  // the fifth reward
        {5, "2024-3-6", {2024, 3, 7}, false}, // five collected: never again
        {9, nullptr, {2024, 3, 7}, false},
        {1, "2024-03-07", {2024, 3, 7}, true}, // compared as text: leading zeros differ
        {1, "garbage", {2024, 3, 7}, true},    // a damaged date is not today
    };
    MenuScreen s;
    ASSERT_TRUE(s.open("Start"));
    for (const Case& c : cases) {
        Prefs::setInt(Data::DAILY_REWARD_COUNT, c.count);
        if (c.stored)
            Prefs::setString(Data::DAILY_REWARD_DATE, c.stored);
        else
            Prefs::deleteKey(Data::DAILY_REWARD_DATE);
        s.today = c.today;
        EXPECT_EQ(controller()->checkReward(), c.due)
            << "count " << c.count << ", stored " << (c.stored ? c.stored : "(none)") << ", today "
            << c.today.text();
    }
}

TEST(StartScreen, FiveDaysPayTheTableAndTheSixthOffersNothing) {
    MenuScreen s;
    const int table[] = {100, 200, 500, 1000, 1200};
    for (int day = 0; day < 6; ++day) {
        s.today = {2024, 3, 7 + day * 3}; // the days need not follow each other
        ASSERT_TRUE(s.open("Start"));
        if (day == 5) {
            EXPECT_FALSE(MenuScreen::shows("RewardPanel")) << "a sixth reward";
            break;
        }
        ASSERT_TRUE(MenuScreen::shows("RewardPanel")) << "day " << day;
        int coins = Data::getCoins();
        ASSERT_TRUE(s.tap("CollectButton"));
        EXPECT_EQ(Data::getCoins(), coins + table[day]);
        EXPECT_EQ(Prefs::getInt(Data::DAILY_REWARD_COUNT), day + 1);
        EXPECT_EQ(Prefs::getString(Data::DAILY_REWARD_DATE), s.today.text());
        EXPECT_FALSE(MenuScreen::shows("RewardPanel"));
        ASSERT_TRUE(s.open("Start")); // back the same day: nothing
        EXPECT_FALSE(MenuScreen::shows("RewardPanel"));
    }
}

// A count outside 0..5 (a store edited by hand or damaged) reads as the nearest valid one: a
// negative count pays the first reward and counts on from 1, a count past five pays nothing.
TEST(StartScreen, ACountOutsideTheTableReadsAsItsNearestValidOne) {
    MenuScreen s;
    ASSERT_TRUE(s.open("Start"));
    struct Case {
        int stored;
        bool due;
        int pays, storedAfter;
    } cases[] = {{-3, true, 100, 1}, {-1, true, 100, 1}, {INT_MIN, true, 100, 1},     {4, true, 1200, 5},
                 {5, false, 0, 5},   {6, false, 0, 6},   {INT_MAX, false, 0, INT_MAX}};
    for (const Case& c : cases) {
        Prefs::setInt(Data::DAILY_REWARD_COUNT, c.stored);
        Prefs::deleteKey(Data::DAILY_REWARD_DATE);
        LogCapture log;
        EXPECT_EQ(controller()->checkReward(), c.due) << c.stored;
        int coins = Data::getCoins();
        controller()->collectReward(); // as a stale press would
        EXPECT_EQ(Data::getCoins(), coins + c.pays) << c.stored;
        EXPECT_EQ(Prefs::getInt(Data::DAILY_REWARD_COUNT), c.storedAfter) << c.stored;
        bool outside = c.stored < 0 || c.stored > 5;
        EXPECT_EQ(log.count(LogLevel::Warning, "daily_reward_count"), outside ? 1 : 0) << c.stored;
    }
    // From a negative count a profile still collects five rewards at most.
    Prefs::setInt(Data::DAILY_REWARD_COUNT, -3);
    int paid = 0;
    for (int day = 0; day < 8; ++day) {
        s.today = {2024, 5, 1 + day};
        ASSERT_TRUE(s.open("Start"));
        if (!MenuScreen::shows("RewardPanel")) continue;
        ASSERT_TRUE(s.tap("CollectButton"));
        ++paid;
    }
    EXPECT_EQ(paid, 5);
}

TEST(StartScreen, DayEntriesAfterTheCurrentOneAreRecoloured) {
    MenuScreen s;
    ASSERT_TRUE(s.open("Start"));
    auto* daily = Engine::get().findObjectOfType<DailyReward>();
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->daily.size(), 5u);
    auto colourOf = [&](size_t entry, const char* child) {
        for (GameObject* c : daily->daily[entry]->transform.children())
            if (c->name == child) return c->getComponent<Graphic>()->color();
        return Color::clear();
    };
    std::vector<Color> own;
    for (size_t i = 0; i < 5; ++i)
        own.push_back(colourOf(i, DailyReward::AMOUNT));
    struct Case {
        int count;
        size_t firstRecoloured;
    } cases[] = {{1, 2}, {4, 5}, {7, 5}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < 5; ++i) // back to the entries' own colours
            for (GameObject* ch : daily->daily[i]->transform.children())
                if (ch->name == DailyReward::AMOUNT) ch->getComponent<Graphic>()->setColor(own[i]);
        daily->setDailyCount(c.count);
        for (size_t i = 0; i < 5; ++i) {
            bool recoloured = i >= c.firstRecoloured;
            EXPECT_EQ(colourOf(i, DailyReward::AMOUNT), recoloured ? daily->color : own[i])
                << "setDailyCount(" << c.count << "), entry " << i;
            if (recoloured) {
                EXPECT_EQ(colourOf(i, DailyReward::DAY), daily->color);
                EXPECT_EQ(colourOf(i, DailyReward::ICON), daily->color);
            }
        }
    }
}

TEST(StartScreen, TheCharactersButtonKeepsTheMode) {
    MenuScreen s;
    Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text()); // no reward panel in the way
    Data::setLastPlayEndless(true);
    ASSERT_TRUE(s.open("Start"));
    ASSERT_TRUE(s.tap("CharactersButton"));
    ASSERT_TRUE(s.waitForScene("CharacterSelect"));
    EXPECT_TRUE(Data::isLastPlayEndless());
}

TEST(StartScreen, TheBackKeyAsksWhetherToQuitAndStayKeepsTheGame) {
    MenuScreen s;
    Prefs::setString(Data::DAILY_REWARD_DATE, s.today.text());
    ASSERT_TRUE(s.open("Start"));
    auto back = [&] {
        Input::injectKey(Key::Back);
        s.ui.runFrames(3);
    };
    EXPECT_FALSE(MenuScreen::shows("QuitPanel"));
    back();
    ASSERT_TRUE(MenuScreen::shows("QuitPanel"));
    bool asked = false;
    for (Text* t : s.ui.engine().findObjectsOfType<Text>())
        asked = asked || (t->text() == "Quit Flail?" && t->gameObject()->activeInHierarchy());
    EXPECT_TRUE(asked) << "the question is on screen";
    ASSERT_TRUE(s.tap("StayButton"));
    EXPECT_FALSE(MenuScreen::shows("QuitPanel"));
    EXPECT_FALSE(App::quitRequested());
    back();
    back(); // the back key on the question is Stay too
    EXPECT_FALSE(MenuScreen::shows("QuitPanel"));
    EXPECT_FALSE(App::quitRequested());
    EXPECT_EQ(s.scene(), "Start");
    back();
    ASSERT_TRUE(s.tap("QuitButton"));
    EXPECT_TRUE(App::quitRequested());
    App::resetQuit();
}

TEST(StartScreen, TheBackKeyOnTheRewardPanelPutsTheRewardOff) {
    MenuScreen s;
    ASSERT_TRUE(s.open("Start"));
    ASSERT_TRUE(MenuScreen::shows("RewardPanel"));
    const int coins = Data::getCoins();
    Input::injectKey(Key::Back);
    s.ui.runFrames(3);
    EXPECT_FALSE(MenuScreen::shows("RewardPanel"));
    EXPECT_FALSE(MenuScreen::shows("QuitPanel")) << "one press, one answer";
    EXPECT_EQ(Data::getCoins(), coins);
    ASSERT_TRUE(s.open("Start"));
    EXPECT_TRUE(MenuScreen::shows("RewardPanel")) << "still due on the next visit";
}
