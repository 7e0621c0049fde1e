// The character screen: the ring's ends, buying with exact and short coins, the coin button's
// taps, where select leads in each mode, a stored id the catalogue does not hold, and the
// suspend panel, also when the status reply comes while the screen is open.
#include "combat/character_manager.h"
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/characters/character_select_manager.h"
#include "menus/menu_fixture.h"
#include "services/ads_tovak.h"

#include <algorithm>
#include <climits>

using namespace flail;
using namespace flail::test;

namespace {

// Looks the manager up anew on each call, so no pointer is kept across a scene load.
CharacterSelectManager* manager() {
    return Engine::get().findObjectOfType<CharacterSelectManager>();
}

// An object that is not found reads as inactive, so a false result alone does not prove that the
// object exists.
bool active(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}

// Notices are switched by the enabled flag of their Text, not by the activity of the object, so
// active() would not answer this. The named object must carry a Text, as the result is used
// unchecked.
bool noticeShown(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->getComponent<Text>()->enabled();
}

} // namespace

// A new profile owns the first fighter, so it offers Select; the next one shows its price and
// padlock instead. The panel swaps the two buttons, so each state checks both.
TEST(CharacterSelect, AFreshProfileOpensOnTheKnightAndTheRingWrapsBothWays) {
    MenuScreen s;
    ASSERT_TRUE(s.open("CharacterSelect"));
    const auto& all = CharacterManager::characters();
    EXPECT_EQ(UiHarness::textOf("ManName"), "Knight");
    EXPECT_TRUE(active("SelectButton"));
    EXPECT_FALSE(active("UnlockButton"));
    EXPECT_FALSE(active("LockBadge"));
    EXPECT_EQ(UiHarness::textOf("CoinsText"), "50");
    // The bar is full at a defendValue of 9; the tolerance allows for float rounding.
    EXPECT_NEAR(UiHarness::fillOf("DefendValue"), all[0].defendValue / 9, 1e-5);

    ASSERT_TRUE(s.tap("RightButton"));
    EXPECT_EQ(UiHarness::textOf("ManName"), all[1].name);
    EXPECT_TRUE(active("UnlockButton"));
    EXPECT_TRUE(active("LockBadge"));
    EXPECT_EQ(UiHarness::textOf("Price"), "Buy  " + std::to_string(all[1].cost));
    // The ring stands at index 1 here, so the first tap returns to 0 and only the second crosses
    // the end.
    ASSERT_TRUE(s.tap("LeftButton"));
    ASSERT_TRUE(s.tap("LeftButton")); // left from the first: the last
    EXPECT_EQ(manager()->currentCharacterIndex, static_cast<int>(all.size()) - 1);
    EXPECT_EQ(UiHarness::textOf("ManName"), all.back().name);
    ASSERT_TRUE(s.tap("RightButton")); // right from the last: the first
    EXPECT_EQ(manager()->currentCharacterIndex, 0);
}

TEST(CharacterSelect, BuyingNeedsTheWholePriceAndDoesNotSelect) {
    const auto& woodsman = CharacterManager::characters()[1];
    // The two sides of the price limit: the exact cost leaves 0 coins, and one coin less must
    // change nothing.
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{woodsman.cost, true}, {woodsman.cost - 1, false}};
    for (const Case& c : cases) {
        MenuScreen s;
        Prefs::setInt(Data::COINS, c.coins);
        ASSERT_TRUE(s.open("CharacterSelect"));
        ASSERT_TRUE(s.tap("RightButton"));
        int updates = 0;
        auto& channel = EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>();
        // The addresses of the counter and of this tag identify the subscription, so Unsubscribe
        // below can pass the same pair with an empty callback.
        static const int tag = 0;
        // Subscribed only after the screen is open, so the count holds nothing but what the press
        // on the buy button sends.
        channel.Subscribe({&updates, &tag, [&updates] { ++updates; }});
        ASSERT_TRUE(s.tap("UnlockButton"));
        // Must happen before `updates` goes out of scope at the end of the round, because the
        // callback holds a reference to it.
        channel.Unsubscribe({&updates, &tag, [] {}});
        auto owned = Data::getUnlockedCharacters();
        bool has = std::find(owned.begin(), owned.end(), woodsman.id) != owned.end();
        EXPECT_EQ(has, c.bought) << c.coins << " coins";
        EXPECT_EQ(Data::getCoins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(updates, c.bought ? 1 : 0);
        // The shown balance is compared with the stored one, so a purchase that saves but does not
        // refresh the label fails here.
        EXPECT_EQ(UiHarness::textOf("CoinsText"), std::to_string(Data::getCoins()));
        EXPECT_EQ(active("SelectButton"), c.bought);
        EXPECT_EQ(active("UnlockButton"), !c.bought);
        EXPECT_EQ(Data::getCharacterPlayer1(), 0) << "buying does not select";
        // A short balance is answered: what is missing, and the coin button's way to earn it.
        EXPECT_EQ(noticeShown("Shortfall"), !c.bought);
        EXPECT_EQ(noticeShown("CoinHint"), !c.bought);
        // With cost - 1 coins exactly one is missing, which also covers the singular "coin"; the
        // next test covers the plural.
        if (!c.bought) {
            EXPECT_EQ(UiHarness::textOf("Shortfall"), "You need 1 more coin");
            EXPECT_NE(UiHarness::textOf("CoinHint").find("Tap here 10 times"), std::string::npos);
        }
    }
}

TEST(CharacterSelect, AnUnaffordablePriceLooksDimmedAndItsNoticeGoesWhenTheCoinsCome) {
    const auto& woodsman = CharacterManager::characters()[1];
    MenuScreen s;
    // With an empty purse the shortfall is the whole price, so the expected notice can be built
    // from the cost.
    Prefs::setInt(Data::COINS, 0);
    ASSERT_TRUE(s.open("CharacterSelect"));
    ASSERT_TRUE(s.tap("RightButton"));
    auto* face = GameObject::find("UnlockButton")->getComponent<Image>();
    EXPECT_NE(face->color(), Color::white()) << "dimmed while the balance cannot pay";
    ASSERT_TRUE(s.tap("UnlockButton"));
    EXPECT_EQ(UiHarness::textOf("Shortfall"), "You need " + std::to_string(woodsman.cost) + " more coins");
    // The notice goes and the button brightens without the screen being reopened. This needs the
    // woodsman to cost no more than the 1000 coins that the tenth tap pays.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(s.tap("Coins")); // the tenth pays 1000
    EXPECT_FALSE(noticeShown("Shortfall")) << "nothing is missing any more";
    EXPECT_EQ(face->color(), Color::white());
    ASSERT_TRUE(s.tap("UnlockButton"));
    EXPECT_TRUE(active("SelectButton"));
}

TEST(CharacterSelect, SaysWhichModeTheChoiceIsFor) {
    for (bool endless : {false, true}) {
        MenuScreen s;
        // Set before the scene opens, as the mode line is read from the stored mode of the last
        // play.
        Data::setLastPlayEndless(endless);
        ASSERT_TRUE(s.open("CharacterSelect"));
        EXPECT_EQ(UiHarness::textOf("ModeLine"),
                  endless ? "Choose a fighter for Endless" : "Choose a fighter for the levels");
    }
}

TEST(CharacterSelect, ThePadlockStandsBesideALockedFighterNotOnIt) {
    MenuScreen s;
    ASSERT_TRUE(s.open("CharacterSelect"));
    // Starts on index 0 and taps before each check, so it visits 1, 2 and so on, and the last tap
    // wraps to 0: every fighter comes up once.
    for (int i = 0; i < static_cast<int>(CharacterManager::characters().size()); ++i) {
        ASSERT_TRUE(s.tap("RightButton"));
        // An owned fighter shows no padlock, so there is nothing to compare.
        if (!active("LockBadge")) continue;
        // Converts two opposite corners to screen points, which puts both rectangles in one space
        // whatever their parents' position or scale.
        auto box = [](const char* name) {
            auto* rt = GameObject::find(name)->getComponent<RectTransform>();
            Rect r = rt->rect();
            Vec2 a = RectTransformUtility::localPointToScreenPoint(*rt, {r.x, r.y});
            Vec2 b = RectTransformUtility::localPointToScreenPoint(*rt, {r.x + r.width, r.y + r.height});
            return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        Rect lock = box("LockBadge"), fighter = box("Portrait");
        // Two boxes are apart when a gap separates them on at least one axis, and touching edges
        // count as apart. For a fighter at x 100 with width 200, a lock at x 300 passes because
        // 300 >= 100 + 200, whatever their heights.
        bool apart = lock.x >= fighter.x + fighter.width || lock.x + lock.width <= fighter.x ||
                     lock.y >= fighter.y + fighter.height || lock.y + lock.height <= fighter.y;
        EXPECT_TRUE(apart) << UiHarness::textOf("ManName");
    }
}

TEST(CharacterSelect, TheCoinButtonPaysFromTheTenthTapOnAndCountsAgainOnTheNextVisit) {
    MenuScreen s;
    ASSERT_TRUE(s.open("CharacterSelect"));
    const int start = Data::getCoins();
    // Running totals, not single payments: nine taps give nothing, the tenth brings 1000 and the
    // eleventh another 1000, so the count is not reset by a payment.
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 2000};
    for (int tap = 0; tap < 11; ++tap) {
        ASSERT_TRUE(s.tap("Coins"));
        EXPECT_EQ(Data::getCoins() - start, expected[tap]) << "after tap " << tap + 1;
    }
    // Opening the screen again starts the count at zero, so nine taps add nothing and the total
    // stays at 2000. Had the old count carried on, each of them would have paid.
    ASSERT_TRUE(s.open("CharacterSelect"));
    for (int tap = 0; tap < 9; ++tap)
        ASSERT_TRUE(s.tap("Coins"));
    EXPECT_EQ(Data::getCoins() - start, 2000);
}

TEST(CharacterSelect, SelectStartsTheModeLastPickedAndBackGoesHome) {
    // After the last level is won (unlocked = the level count, 40) the battle plays the last level
    // again, never a number past the end; so does a stored value far past it.
    struct Case {
        // `plays` is a zero-based level index, so 39 is the last of 40 levels. In the endless row
        // it is not checked, as that battle does not use the level number.
        bool endless;
        const char* scene;
        int unlocked, plays;
    } cases[] = {{true, "OneEndless", 3, 1},
                 {false, "OneLevel_gaint", 3, 3},
                 {false, "OneLevel_gaint", 40, 39},
                 {false, "OneLevel_gaint", INT_MAX, 39}};
    for (const Case& c : cases) {
        MenuScreen s;
        // The fighter must be owned or the screen would offer Unlock in place of Select. Two taps
        // to the right reach index 2, whose stored id is 2 as well.
        Data::unlockCharacter(2);
        Data::unlockLevel(c.unlocked);
        // Differs from the 3 and 39 expected for the level battles, so these can only pass if
        // selecting overwrites the stored level.
        Data::saveLevelCurrent(1);
        Data::setLastPlayEndless(c.endless);
        ASSERT_TRUE(s.open("CharacterSelect"));
        ASSERT_TRUE(s.tap("RightButton"));
        ASSERT_TRUE(s.tap("RightButton"));
        ASSERT_TRUE(s.tap("SelectButton"));
        EXPECT_EQ(Data::getCharacterPlayer1(), 2);
        EXPECT_TRUE(s.waitForScene(c.scene)) << c.scene;
        if (!c.endless) {
            EXPECT_EQ(Data::getLevelCurrent(), c.plays)
                << "the level battle plays the highest unlocked level";
        }
    }
    MenuScreen s;
    ASSERT_TRUE(s.open("CharacterSelect"));
    Input::injectKey(Key::Back); // the back key is the back button here
    EXPECT_TRUE(s.waitForScene("Start"));
}

// The preparation screen names and starts the same level: the last one again once all are won.
TEST(PrepareOne, NamesAndStartsTheNextBattleLevelNeverOnePastTheEnd) {
    // `named` counts from one and `plays` from zero: an unlocked value of 3 reads "level 4" and
    // starts index 3. A value of 40 is held at index 39 and so reads "level 40"; INT_MIN is held
    // at 0 and reads "level 1".
    struct Case {
        int unlocked;
        const char* named;
        int plays;
    } cases[] = {{3, "Next: level 4", 3},
                 {40, "Next: level 40", 39},
                 {INT_MAX, "Next: level 40", 39},
                 {INT_MIN, "Next: level 1", 0}};
    for (const Case& c : cases) {
        MenuScreen s;
        Data::unlockLevel(c.unlocked);
        ASSERT_TRUE(s.open("PrepareOne"));
        EXPECT_EQ(UiHarness::textOf("NextBattle"), c.named) << c.unlocked;
        ASSERT_TRUE(s.tap("ContinueButton"));
        EXPECT_TRUE(s.waitForScene("OneLevel_gaint"));
        EXPECT_EQ(Data::getLevelCurrent(), c.plays) << c.unlocked;
    }
}

TEST(CharacterSelect, AnUnknownStoredIdShowsTheFirstCharacterAndTheSuspendFlagShowsItsPanel) {
    MenuScreen s;
    // No fighter has the id 42, so the screen must fall back to the first one instead of using the
    // id as an index.
    Data::saveCharacterPlayer1(42);
    ASSERT_TRUE(s.open("CharacterSelect"));
    EXPECT_EQ(UiHarness::textOf("ManName"), "Knight");
    EXPECT_FALSE(active("PanelSusspend"));
    // Written while the screen is already open, so it is opened again to have the flag read at the
    // start.
    Prefs::setString(Data::SUSPEND_FLAG, AdsTovak::ENABLING_TEXT);
    ASSERT_TRUE(s.open("CharacterSelect"));
    EXPECT_TRUE(active("PanelSusspend"));
    EXPECT_TRUE(active("MoreGamesButton"));
}

// Unlike the test above, the flag is not stored beforehand: it has to arrive through the status
// request and act on a screen that is already showing.
TEST(CharacterSelect, AStatusReplyThatComesWhileTheScreenIsOpenDecidesTheSuspendPanel) {
    MenuScreen s;
    const std::filesystem::path status = s.ui.harness().dataDir() / "status.txt";
    ASSERT_TRUE(Files::writeText(status, "<appkey>K</appkey><suspend>on</suspend>"));
    // Must be set before the scene loads, because the ad manager made in the first frame asks this
    // address. A local file stands in for the server, so no network is needed.
    AdsTovak::setDefaultUrl("file://" + status.string());
    ASSERT_TRUE(s.ui.loadScene("CharacterSelect"));
    s.ui.frame(); // the screen starts (and makes the ad manager): no reply yet, no panel
    EXPECT_FALSE(active("PanelSusspend"));
    ASSERT_TRUE(s.waitFor([] { return active("PanelSusspend"); }, 2)) << "the reply did not show the panel";
    // The reply is stored as well as shown, so the next visit finds the flag without waiting for
    // another reply.
    EXPECT_EQ(Prefs::getString(Data::SUSPEND_FLAG, ""), AdsTovak::ENABLING_TEXT);
}
