// The online services as a player meets them, from launch, with the status text served by a
// local server on 127.0.0.1 and presses at the buttons' places on screen: the status request
// is made before the start screen shows; the feedback switch shows the feedback panel there,
// whose rate-us button opens the rate-us address (a recording opener stands for the browser),
// stores the rated key and keeps the panel hidden on the next launch; share, more games and our
// page are two taps away (the back key closes their panel); the suspend switch shows the suspend panel on the
// first visit to the character screen; and the review prompt asks the store on the first and third of four
// launches.
#include "core/data.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/prefs.h"
#include "menus/menu_fixture.h"
#include "services/ads_tovak.h"
#include "services/fb.h"
#include "services/local_http_server.h"
#include "services/service_notice.h"
#include "services/store_review.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

constexpr const char* RATE = "https://rate.example.org/flail";
constexpr const char* MORE = "https://more.example.org/games";

struct CountingStore final : StoreReviewClient {
    explicit CountingStore(int* requests) : requests_(requests) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        ++*requests_;
        auto op = std::make_shared<ReviewOperation>();
        op->done = true;
        op->ticket = ReviewTicket{"t"};
        return op;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewTicket&) override {
        auto op = std::make_shared<ReviewOperation>();
        op->done = true;
        return op;
    }
    int* requests_;
};

bool active(const char* name) {
    GameObject* go = GameObject::find(name);
    return go && go->activeInHierarchy();
}

// One launch: the welcome scene, the splash, the start screen. Real milliseconds pass between
// frames, so the status reply from the server's thread has time to come in as it would on a phone.
// Returns whether the server had been asked before the start screen showed.
bool launch(MenuScreen& s, const LocalHttpServer& server, int run) {
    EXPECT_TRUE(s.ui.loadScene("Welcome"));
    for (int i = 0; i < 600 && s.scene() != "Start"; ++i) {
        s.ui.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool askedBefore = server.requests() >= run;
    EXPECT_EQ(s.scene(), "Start");
    s.ui.runFrames(3);
    return askedBefore;
}

} // namespace

TEST(OnlineServicesEndToEnd, StatusAtBootFeedbackRateShareMoreGamesSuspendAndTheReviewPrompt) {
    LocalHttpServer server(60);
    server.set("/status.txt", {200, std::string("<appkey>E2E-KEY</appkey><moregame>") + MORE +
                                        "</moregame><sharebody>Come and flail!</sharebody><rateus>" + RATE +
                                        "</rateus><feedback>on</feedback><suspend>on</suspend>"});
    std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("flail-services-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    int reviewRequests = 0;
    StoreReviewClient::setFactory([&] { return std::make_unique<CountingStore>(&reviewRequests); });
    std::vector<std::string> opened;
    std::string copied;

    for (int run = 1; run <= 4; ++run) {
        MenuScreen s(1920, 1080, profile);
        // After the harness: its headless services put in their own opener.
        App::setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Clipboard::setWriter([&](const std::string& text) {
            copied = text;
            return true;
        });
        AdsTovak::setDefaultUrl(server.url("/status.txt"));
        // The profile is new but for the first battle's guide, which the other end-to-end test plays.
        if (run == 1) Data::setUserGuideFinish();
        const std::string where = "launch " + std::to_string(run);

        EXPECT_TRUE(launch(s, server, run))
            << where << ": the status request came only after the start screen";
        EXPECT_EQ(server.requests(), run) << where;
        EXPECT_EQ(Prefs::getInt(Data::LAUNCH_COUNT, 0), run) << where;
        EXPECT_EQ(reviewRequests, run < 3 ? 1 : 2) << where << ": the store is asked on launches 1 and 3";
        if (run > 1) {
            EXPECT_FALSE(active("PanelFeedback")) << where << ": rated once, never asked again";
            continue;
        }

        // The feedback switch is on and the player has not rated: the panel is up.
        if (active("RewardPanel")) { // a fresh profile's daily gift comes first
            ASSERT_TRUE(s.tap("CollectButton"));
        }
        ASSERT_TRUE(active("PanelFeedback"));
        ASSERT_TRUE(s.tap("RateUsButton"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], RATE);
        EXPECT_EQ(Prefs::getInt(Data::RATED, 0), 1);
        EXPECT_FALSE(active("PanelFeedback"));

        // The "More" corner: share, more games and our page, two taps each.
        ASSERT_TRUE(s.tap("MoreButton"));
        ASSERT_TRUE(active("PanelMore"));
        ASSERT_TRUE(s.tap("ShareButton"));
        EXPECT_NE(copied.find("Come and flail!"), std::string::npos) << copied;
        ASSERT_NE(ServiceNotice::current(), nullptr);
        EXPECT_TRUE(ServiceNotice::current()->visible());
        ASSERT_TRUE(s.tap("MoreGamesButton"));
        ASSERT_TRUE(s.tap("FollowButton"));
        ASSERT_EQ(opened.size(), 3u);
        EXPECT_EQ(opened[1], MORE);
        EXPECT_EQ(opened[2], fb::PAGE_URL);
        EXPECT_FALSE(MenuScreen::shows("StoreButton")) << "no store listing to open on the desktop";
        ASSERT_TRUE(s.tap("MoreClose"));
        EXPECT_FALSE(active("PanelMore"));
        // The back key closes the panel first; it asks about quitting only from the bare screen.
        ASSERT_TRUE(s.tap("MoreButton"));
        Input::injectKey(Key::Back);
        s.ui.runFrames(2);
        EXPECT_FALSE(active("PanelMore"));
        EXPECT_FALSE(active("QuitPanel"));

        // The suspend switch: the first visit to the character screen shows its panel.
        ASSERT_TRUE(s.tap("CharactersButton"));
        ASSERT_TRUE(s.waitForScene("CharacterSelect"));
        EXPECT_TRUE(active("PanelSusspend"));
    }
    std::filesystem::remove_all(profile);
}
