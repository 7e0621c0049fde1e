// AdsTovak: the marker extraction, the remote status request and what it starts, the refused
// second instance, and the ad calls as the simulated network answers them.
#include "services_fixture.h"

#include "engine/platform/app.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

using namespace flail;
using namespace flail::test;

namespace {

TEST(GetBetween, CutsTheFirstFieldOrGivesTheFallback) {
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"ab<s>c<e>de", "c"},          // two letters, start, one letter, end, two letters
        {"ab<s>cde", "none"},          // no end marker
        {"abc<e>de", "none"},          // no start marker
        {"ab<e>c<s>de", "none"},       // the end marker only before the start: the fallback, no failure
        {"<e>x<s>y<e>z", "y"},         // an end before the start is skipped
        {"<s><e>", ""},                // an empty field is a field
        {"<s>one<e><s>two<e>", "one"}, // first occurrence wins
        {"", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdsTovak::getBetween(c.source, "<s>", "<e>"), c.expected) << c.source;
    EXPECT_EQ(std::string(AdsTovak::FALLBACK_TEXT), "none");
}

struct AdsTovakTest : ServicesTest {};

TEST_F(AdsTovakTest, StatusTextConfiguresTheManagerThenStartsTheNetwork) {
    Prefs::setString(Data::SUSPEND_FLAG, "on");
    AdsTovak* ads = startManager(statusFile(FULL_STATUS));
    EXPECT_EQ(ads->AppKey, "KEY-1");
    EXPECT_EQ(ads->UrlMoreGame, "https://more.example.com/g");
    EXPECT_EQ(ads->UrlRateUs, "http://rate.example.com/r");
    EXPECT_EQ(ads->Body, "Play Flail!");
    EXPECT_EQ(ads->Isfreed, "off");
    EXPECT_EQ(ads->IsIsuspend, "off");
    EXPECT_EQ(ads->data, FULL_STATUS);
    EXPECT_EQ(Prefs::getString(Data::SUSPEND_FLAG), "off");
    SimulatedAdNetwork& n = network();
    EXPECT_EQ(n.appKey(), "KEY-1");
    EXPECT_TRUE(n.initialized(AdFormat::Interstitial) && n.initialized(AdFormat::RewardedVideo));
    EXPECT_FALSE(n.isInterstitialReady()); // loaded, but a run's first two battles go without
    n.settings.freeBattles = 0;
    EXPECT_TRUE(n.isInterstitialReady());
    EXPECT_TRUE(n.tracksNetworkState());
    EXPECT_TRUE(n.bannerVisible());
    EXPECT_EQ(n.bannerPosition(), BannerPosition::Top);
}

TEST_F(AdsTovakTest, AStatusReplyAfterAScreenHidTheBannerDoesNotBringItBack) {
    // A battle hides the banner on its first frame, before the status request has answered.
    AdsTovak::setDefaultUrl(statusFile(FULL_STATUS));
    AdsTovak* ads = AdsTovak::Instence();
    ads->hideBanner();
    EXPECT_TRUE(runUntil([ads] { return ads->statusDone(); }));
    h.frame();
    EXPECT_FALSE(network().bannerVisible());
    ads->LoadBanner(); // a screen that asks for it itself still gets it
    h.frame();
    EXPECT_TRUE(network().bannerVisible());
}

TEST_F(AdsTovakTest, TheShippedStatusFileConfiguresKeyLinksAndShareWithBothSwitchesOff) {
    AdsTovak* ads = startManager(""); // the default: the file in assets/ through file://
    EXPECT_EQ(ads->url.rfind("file://", 0), 0u);
    EXPECT_NE(ads->AppKey, AdsTovak::FALLBACK_TEXT);
    EXPECT_TRUE(App::isWebAddress(ads->UrlMoreGame));
    EXPECT_TRUE(App::isWebAddress(ads->UrlRateUs));
    EXPECT_NE(ads->Body, AdsTovak::FALLBACK_TEXT);
    EXPECT_EQ(ads->Isfreed, "off");
    EXPECT_EQ(ads->IsIsuspend, "off");
}

TEST_F(AdsTovakTest, TheShippedStatusFileIsFoundUnderAFolderWithASpaceInItsName) {
    std::string before = Resources::assetsDir();
    std::filesystem::path dir = h.dataDir() / "Flail Game" / "assets";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(before) / AdsTovak::STATUS_FILE,
                               dir / AdsTovak::STATUS_FILE);
    Resources::setAssetsDir(dir.string());
    LogCapture log;
    AdsTovak* ads = startManager("");
    Resources::setAssetsDir(before);
    EXPECT_NE(ads->url.find("Flail%20Game"), std::string::npos) << ads->url;
    EXPECT_FALSE(log.has(LogLevel::Error));
    EXPECT_EQ(ads->IsIsuspend, "off");
}

TEST_F(AdsTovakTest, FeedbackPanelFollowsTheSwitchUntilThePlayerHasRated) {
    const struct {
        const char* feedback;
        int rated;
        bool shown;
    } cases[] = {{"on", 0, true}, {"on", 1, false}, {"off", 0, false}, {"On", 0, false}};
    for (const auto& c : cases) {
        Prefs::setInt(Data::RATED, c.rated);
        GameObject* panel = GameObject::create("Feedback");
        AdsTovak::setDefaultUrl(statusFile(std::string("<feedback>") + c.feedback + "</feedback>"));
        GameObject* holder = GameObject::create("Holder");
        holder->setActive(false);
        auto* ads = holder->addComponent<AdsTovak>();
        ads->Panelfeedpack = panel;
        panel->setActive(!c.shown);
        holder->setActive(true);
        ASSERT_TRUE(runUntil([ads] { return ads->statusDone(); })) << c.feedback;
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.feedback << " rated " << c.rated;
        destroy(holder);
        destroy(panel);
        h.frame();
    }
}

TEST_F(AdsTovakTest, RateUsOpensTheAddressAndRemembersIt) {
    std::vector<std::string> opened;
    App::UrlOpener previous = App::setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    AdsTovak* ads = startManager(statusFile(FULL_STATUS));
    ads->RateUsButton();
    ads->MoreGameButton();
    App::setUrlOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://rate.example.com/r", "https://more.example.com/g"}));
    EXPECT_EQ(Prefs::getInt(Data::RATED), 1);
}

TEST_F(AdsTovakTest, ASecondManagerIsRefusedWithAnErrorLine) {
    AdsTovak* first = startManager(statusFile(FULL_STATUS));
    LogCapture log;
    GameObject* other = GameObject::create("SceneAds");
    auto* second = other->addComponent<AdsTovak>();
    h.runFrames(3);
    EXPECT_TRUE(second->refused());
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(AdsTovak::Instence(), first);
    EXPECT_EQ(log.count(LogLevel::Error, "second instance"), 1);
}

} // namespace
