// Analytics entry points, the review prompt's launch count and request routine, the store and
// social links, and sharing to the clipboard with its notice.
#include "services_fixture.h"

#include "core/sound_manager.h"
#include "engine/platform/app.h"
#include "engine/platform/clipboard.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "services/fb.h"
#include "services/fb_analytics.h"
#include "services/gp.h"
#include "services/review_card.h"
#include "services/review_manger.h"
#include "services/service_notice.h"
#include "services/share_sheet.h"
#include "services/umeng_manager.h"

#include <climits>

using namespace flail;
using namespace flail::test;

namespace {

// Counts the store operations and can make the ticket request fail.
struct CountingStore final : StoreReviewClient {
    int* requests;
    int* launches;
    bool fail;
    CountingStore(int* r, int* l, bool f) : requests(r), launches(l), fail(f) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        ++*requests;
        auto op = std::make_shared<ReviewOperation>();
        op->done = true;
        op->error = fail ? 3 : 0;
        if (!fail) op->ticket = ReviewTicket{"t"};
        return op;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket&) override {
        ++*launches;
        auto op = std::make_shared<ReviewOperation>();
        op->done = true;
        return op;
    }
};

void buildEmptyScreen() {}
const RegisterScene emptyScreen("ReviewCardTestScreen", &buildEmptyScreen);

// Asks for a scene and brings the rating card up in the same update, as a tap on a screen's
// button can in the frame the card opens.
struct LeaveAsTheCardOpens final : Component {
    std::shared_ptr<ReviewOperation> op;
    void update() override {
        if (!op) return;
        Engine::get().loadScene("ReviewCardTestScreen");
        ReviewCard::show(op);
        op.reset();
    }
};

struct ReviewTest : ServicesTest {
    ReviewTest() {
        StoreReviewClient::setFactory(
            [this] { return std::make_unique<CountingStore>(&requests, &launches, fail); });
    }
    ~ReviewTest() override {
        StoreReviewClient::setFactory(nullptr);
        StoreReviewClient::resetSimulatedQuota();
    }
    ReviewManger* startScene() {
        GameObject* go = GameObject::create("Start");
        auto* r = go->addComponent<ReviewManger>();
        h.runFrames(3);
        return r;
    }
    int requests = 0, launches = 0;
    bool fail = false;
};

TEST_F(ReviewTest, TheStoreIsAskedOnTheFirstAndThirdStartOnly) {
    const int expectedRequests[] = {1, 1, 2, 2, 2};
    for (int start = 1; start <= 5; ++start) {
        ReviewManger* r = startScene();
        EXPECT_EQ(r->CountLunch, start);
        EXPECT_EQ(Prefs::getInt(Data::LAUNCH_COUNT), start);
        EXPECT_EQ(requests, expectedRequests[start - 1]) << "start " << start;
        EXPECT_EQ(launches, requests);
        EXPECT_FALSE(r->playReviewInfo); // held only between the request and the end of the launch
        destroy(r->gameObject());
        h.frame();
    }
}

// A stored count outside 0..MAX_LAUNCH_COUNT counts on from the nearest valid one: no overflow at
// INT_MAX, and a negative count is a first launch again.
TEST_F(ReviewTest, ALaunchCountOutsideItsRangeCountsOnFromTheNearestValidOne) {
    struct Case {
        int stored, counted, requests;
    } cases[] = {{INT_MAX, ReviewManger::MAX_LAUNCH_COUNT, 0},
                 {ReviewManger::MAX_LAUNCH_COUNT, ReviewManger::MAX_LAUNCH_COUNT, 0},
                 {-5, 1, 1},
                 {INT_MIN, 1, 1}};
    for (const Case& c : cases) {
        Prefs::setInt(Data::LAUNCH_COUNT, c.stored);
        requests = 0;
        ReviewManger* r = startScene();
        EXPECT_EQ(r->CountLunch, c.counted) << c.stored;
        EXPECT_EQ(Prefs::getInt(Data::LAUNCH_COUNT), c.counted) << c.stored;
        EXPECT_EQ(requests, c.requests) << c.stored;
        destroy(r->gameObject());
        h.frame();
    }
}

TEST_F(ReviewTest, TheButtonAsksWhateverTheCountAndAFailedTicketEndsQuietly) {
    Prefs::setInt(Data::LAUNCH_COUNT, 7);
    ReviewManger* r = startScene();
    EXPECT_EQ(requests, 0);
    r->ReviewM();
    h.runFrames(2);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(launches, 1);
    fail = true;
    LogCapture log;
    r->ReviewM();
    h.runFrames(2);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(r->requesting());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ReviewTest, TheDesktopRatingCardShowsOnceAndCompletesTheLaunchWhenDismissed) {
    StoreReviewClient::setFactory(nullptr); // the simulated store
    StoreReviewClient::resetSimulatedQuota();
    auto op = StoreReviewClient::create()->RequestReviewFlow();
    ASSERT_TRUE(op->done && op->ticket);
    // Headless the store only logs; the card itself is what a window shows.
    auto headless = StoreReviewClient::create()->LaunchReviewFlow(*op->ticket);
    EXPECT_TRUE(headless->done);
    auto pending = std::make_shared<ReviewOperation>();
    ReviewCard* card = ReviewCard::show(pending);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(pending->done);
    card->choose(4);
    EXPECT_EQ(card->rating(), 4);
    EXPECT_TRUE(card->submit()->interactable());
    card->dismiss();
    h.frame();
    EXPECT_TRUE(pending->done);
    EXPECT_EQ(h.find(ReviewCard::OBJECT_NAME), nullptr);
}

TEST_F(ReviewTest, TheRatingCardGoesWithTheScreenThatBroughtItUp) {
    ASSERT_TRUE(h.loadScene("ReviewCardTestScreen"));
    auto shown = std::make_shared<ReviewOperation>();
    ASSERT_NE(ReviewCard::show(shown), nullptr);
    h.runFrames(2);
    ASSERT_NE(h.find(ReviewCard::OBJECT_NAME), nullptr);
    ASSERT_TRUE(h.loadScene("ReviewCardTestScreen")); // the player leaves (a back key, a link)
    h.runFrames(2);
    EXPECT_EQ(h.find(ReviewCard::OBJECT_NAME), nullptr);
    EXPECT_TRUE(shown->done); // whoever waits on the store hears the end of it

    auto raced = std::make_shared<ReviewOperation>();
    GameObject::create("Leaver")->addComponent<LeaveAsTheCardOpens>()->op = raced;
    h.runFrames(3);
    EXPECT_EQ(h.find(ReviewCard::OBJECT_NAME), nullptr);
    EXPECT_TRUE(raced->done);
}

TEST(Analytics, EventsOfAnyShapeAreAcceptedAndDoNothing) {
    LogCapture log;
    FbAnalytics::LogAppEvent("endless_defeat");
    FbAnalytics::LogAppEvent(FbAnalytics::EVENT_ENDLESS_DEFEAT, std::nullopt,
                             {{FbAnalytics::PARAM_KILLS, "12"}});
    FbAnalytics::LogAppEvent("", 3.5f, {{"a", 1}, {"b", 2.0f}});
    FbAnalytics::LogPurchase(0.99f, "EUR");
    UmengManager::onEvent("x");
    EXPECT_TRUE(log.lines().empty()); // not connected to anything: not even a log line
}

struct LinksTest : ServicesTest {
    LinksTest() {
        previous = App::setUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    ~LinksTest() override { App::setUrlOpener(previous); }
    std::vector<std::string> opened;
    App::UrlOpener previous;
};

TEST_F(LinksTest, StoreAddressesPerPlatformAndTheButtonsOnTheirObjects) {
    EXPECT_EQ(gp::storeUrl(PlatformKind::Android), std::string(gp::ANDROID_PREFIX) + App::PACKAGE_ID);
    EXPECT_EQ(gp::storeUrl(PlatformKind::IOS), gp::IOS_URL);
    EXPECT_EQ(gp::storeUrl(PlatformKind::Other), "");
    for (const std::string& u : {gp::storeUrl(PlatformKind::Android), gp::storeUrl(PlatformKind::IOS)})
        EXPECT_TRUE(App::isWebAddress(u)) << u;

    GameObject* store = GameObject::create("StoreButton");
    Button* storeButton = store->addComponent<Button>();
    store->addComponent<gp>();
    GameObject* social = GameObject::create("SocialButton");
    Button* socialButton = social->addComponent<Button>();
    social->addComponent<fb>();
    storeButton->onClick.invoke(); // this build is neither Android nor iOS: nothing opens
    EXPECT_TRUE(opened.empty());
    socialButton->onClick.invoke();
    EXPECT_EQ(opened, std::vector<std::string>{fb::PAGE_URL});
}

TEST_F(LinksTest, ShareWaitsForTheFrameThenCopiesSubjectAndTextWithANotice) {
    std::vector<std::string> copied;
    Clipboard::Writer before = Clipboard::setWriter([&](const std::string& t) {
        copied.push_back(t);
        return true;
    });
    AdsTovak* ads = startManager(statusFile("<sharebody>Come fight \xFF me</sharebody>"));
    ads->ShareClick();
    EXPECT_TRUE(copied.empty()); // not inside the button's press
    h.frame();
    Clipboard::setWriter(before);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], "Flail\n\nCome fight \xEF\xBF\xBD me"); // the stray byte became U+FFFD
    ASSERT_NE(ServiceNotice::current(), nullptr);
    EXPECT_TRUE(ServiceNotice::current()->visible());
    EXPECT_EQ(ServiceNotice::current()->text(), ShareSheet::COPIED_NOTICE);
    h.runSeconds(ServiceNotice::SHOW_SECONDS + 0.1);
    EXPECT_FALSE(ServiceNotice::current()->visible());
}

} // namespace
