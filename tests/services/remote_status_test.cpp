// The remote status request against a local HTTP server: good and bad replies, failed requests,
// addresses that are not web pages, a hanging server, and what reaches the ad service each time.
#include "services_fixture.h"

#include "local_http_server.h"
#include "recording_ad_service.h"

#include "engine/scene/game_object.h"

using namespace flail;
using namespace flail::test;

namespace {

// Runs the manager's status request over real HTTP and checks what it stores and what it tells the
// ad service. Most tests set a reply on the server and call fetch(), which replaces the manager
// and the recording service and runs frames until the request is done; the results are then read
// from the manager, Prefs, the log and service->calls. The last test makes its manager directly,
// because it needs the state before the request has ended.
struct RemoteStatusTest : ServicesTest {
    RemoteStatusTest() { Web::setTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(4000)); }

    // A fresh manager (and recording service) against `url`, run until its request is done.
    AdsTovak* fetch(const std::string& url) {
        // The manager is reached through Instence(), so a test with several cases has to remove
        // the old one first; the frame lets the destruction take effect before a new one is asked
        // for.
        if (AdsTovak* old = h.findComponent<AdsTovak>()) {
            destroy(old->gameObject());
            h.frame();
        }
        auto fake = std::make_unique<RecordingAdService>();
        // Taken before the move, which leaves fake empty. The pointer belongs to this fetch only:
        // the next one installs another service.
        service = fake.get();
        AdService::install(std::move(fake));
        // The address has to be set before Instence() makes the manager that will request it.
        AdsTovak::setDefaultUrl(url);
        AdsTovak* ads = AdsTovak::Instence();
        frames = 0;
        // The 10 seconds leave room for the 4000 ms time-out set in the constructor, so a slow
        // request ends by its own limit and not by this one. The condition is checked before each
        // frame, so frames counts those checks.
        EXPECT_TRUE(runUntil(
            [&] {
                ++frames;
                return ads->statusDone();
            },
            10));
        return ads;
    }
    RecordingAdService* service = nullptr;
    int frames = 0;
    // As a member of the derived fixture it is destroyed before the harness in the base, so its
    // thread has ended by the time the harness goes.
    LocalHttpServer server;
};

// Builds a reply with all six fields; only the key and the suspend value vary, so a test can tell
// which reply was read.
std::string status(const std::string& key, const std::string& suspend = "off") {
    return "<appkey>" + key +
           "</appkey><moregame>https://m.example.com</moregame><sharebody>hi</sharebody>"
           "<rateus>https://r.example.com</rateus><feedback>off</feedback><suspend>" +
           suspend + "</suspend>";
}

TEST_F(RemoteStatusTest, RepliesFromAServerConfigureTheManagerAndFailuresKeepTheBuiltInValues) {
    // Padding that makes big + status("BIG") exactly 4 MiB, 4194304 bytes. The fields stand at the
    // very end, so finding them shows that the whole body was read; the "!" added for /over takes
    // it one byte past the limit.
    std::string big(4 * 1024 * 1024 - status("BIG").size(), 'x');
    server.set("/ok", {200, status("K-OK", "on")});
    server.set("/empty", {200, ""});
    // The key's closing marker comes before its opening one. The substr() cuts the 24 characters
    // of the well-formed key field, so the text goes on at <moregame> and the other fields must
    // still be read.
    server.set("/order", {200, "</appkey>x<appkey>" +
                                   status("ignored").substr(std::string("<appkey>ignored</appkey>").size())});
    server.set("/4mib", {200, big + status("BIG")});
    server.set("/over", {200, big + status("BIG") + "!"});
    server.set("/500", {500, status("FROM-AN-ERROR-PAGE", "on")});
    // The other fields and markers take 169 bytes and the "on" 2 more, so the 300 held back keep
    // the body 129 bytes under 4 MiB: the field limit is tested here, not the reply limit.
    server.set("/long", {200, status("LONG", "on" + std::string(4 * 1024 * 1024 - 300, 's'))});
    const struct {
        const char* what;
        std::string url;
        bool failed;
        const char* key;      // what the service is started with
        std::string suspend;  // what is stored afterwards
        const char* moreGame; // the more-games address afterwards
    } cases[] = {
        {"a good reply", server.url("/ok"), false, "K-OK", "on", "https://m.example.com"},
        {"an empty reply", server.url("/empty"), false, "none", "none", AdsTovak::BUILT_IN_MORE_GAMES},
        {"the key's markers in the wrong order", server.url("/order"), false, "none", "off",
         "https://m.example.com"},
        {"a reply of 4 MiB", server.url("/4mib"), false, "BIG", "off", "https://m.example.com"},
        {"a reply over 4 MiB", server.url("/over"), true, AdsTovak::BUILT_IN_APP_KEY, "kept",
         AdsTovak::BUILT_IN_MORE_GAMES},
        {"a suspend field of 4 MiB", server.url("/long"), false, "LONG",
         "on" + std::string(AdsTovak::STATUS_FIELD_LIMIT - 2, 's'), "https://m.example.com"},
        {"an error status", server.url("/500"), true, AdsTovak::BUILT_IN_APP_KEY, "kept",
         AdsTovak::BUILT_IN_MORE_GAMES},
        {"a dead port", "http://127.0.0.1:" + std::to_string(LocalHttpServer::deadPort()) + "/status.txt",
         true, AdsTovak::BUILT_IN_APP_KEY, "kept", AdsTovak::BUILT_IN_MORE_GAMES},
    };
    for (const auto& c : cases) {
        // A value no reply contains, so a failed request that leaves the flag alone ("kept")
        // differs from an empty reply that stores "none".
        Prefs::setString(Data::SUSPEND_FLAG, "kept");
        LogCapture log;
        AdsTovak* ads = fetch(c.url);
        ASSERT_TRUE(ads->statusDone()) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error, "status request"), c.failed ? 1 : 0) << c.what;
        EXPECT_EQ(service->key, c.key) << c.what;
        EXPECT_EQ(ads->AppKey, c.key) << c.what;
        EXPECT_EQ(Prefs::getString(Data::SUSPEND_FLAG), c.suspend) << c.what;
        // Only the row with the overlong suspend field expects a value of more than 100
        // characters, and it must bring exactly one warning.
        EXPECT_EQ(log.count(LogLevel::Warning, "were cut"), c.suspend.size() > 100 ? 1 : 0) << c.what;
        EXPECT_EQ(ads->UrlMoreGame, c.moreGame) << c.what;
        // Whatever the reply, the ad service is started in the same order.
        EXPECT_EQ(service->calls, (std::vector<std::string>{"init all", "load interstitial", "track on",
                                                            "banner top 320x50"}))
            << c.what;
        if (c.failed) {
            EXPECT_EQ(ads->Body, AdsTovak::BUILT_IN_BODY) << c.what;
        }
    }
}

TEST_F(RemoteStatusTest, OnlyWebAddressesWithAHostAreTakenFromTheText) {
    const struct {
        const char* address;
        bool taken;
    } cases[] = {{"https://games.example.com/list", true},
                 {"HTTP://Example.com", true},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"http://", false},
                 {"https:///path-only", false},
                 {"intent://scan/#Intent;end", false},
                 {"https://bad host.com", false}};
    for (const auto& c : cases) {
        // The same address goes into two fields, so a refused one must give two warnings, one for
        // each field. An accepted one is kept as written, capitals included.
        server.set("/links", {200, std::string("<moregame>") + c.address + "</moregame><rateus>" + c.address +
                                       "</rateus>"});
        LogCapture log;
        AdsTovak* ads = fetch(server.url("/links"));
        EXPECT_EQ(ads->UrlMoreGame, c.taken ? c.address : AdsTovak::BUILT_IN_MORE_GAMES) << c.address;
        EXPECT_EQ(ads->UrlRateUs, c.taken ? c.address : AdsTovak::BUILT_IN_RATE_US) << c.address;
        EXPECT_EQ(log.count(LogLevel::Warning, "not an http(s) address"), c.taken ? 0 : 2) << c.address;
    }
}

TEST_F(RemoteStatusTest, BytesThatAreNotUtf8AreKeptButNeverReachALogLineRaw) {
    // \xE9 is a lone Latin-1 byte, and \xFF and \xFE cannot occur in UTF-8 at all. The space after
    // \xE9 also ends the hex escape.
    std::string body = "caf\xE9 \xFF\xFE ok";
    server.set("/bytes", {200, "<sharebody>" + body + "</sharebody><appkey>K\x80</appkey>"});
    // The loop over the lines compares as unsigned char, because where char is signed a byte such
    // as 0xE9 is negative and would pass as less than 0x80.
    LogCapture log;
    AdsTovak* ads = fetch(server.url("/bytes"));
    EXPECT_EQ(ads->Body, body);
    EXPECT_EQ(ads->AppKey, "K\x80");
    for (const auto& line : log.lines())
        for (char ch : line.text)
            EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << line.text;
}

TEST_F(RemoteStatusTest, AHangingServerNeverHoldsAFrameAndItsTimeOutEndsTheRequest) {
    server.set("/hang", {200, "", true});
    // Shortens the constructor's limits before the request starts. The wait must then exceed 0.5
    // seconds, just under the 600 ms limit, and the 100 frames are far fewer than that time allows
    // at about one per millisecond.
    Web::setTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(600));
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    AdsTovak* ads = fetch(server.url("/hang"));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ads->statusDone());
    EXPECT_GT(waited, 0.5); // the time-out ended it, not a reply
    EXPECT_GT(frames, 100); // frames ran on while it hung (one per millisecond or so)
    EXPECT_EQ(log.count(LogLevel::Error, "status request"), 1);
    EXPECT_EQ(service->key, AdsTovak::BUILT_IN_APP_KEY);
}

TEST_F(RemoteStatusTest, EveryAdCallGoesToTheServiceEvenBeforeItStartsAndPauseIsPassedOn) {
    auto fake = std::make_unique<RecordingAdService>();
    RecordingAdService* rec = fake.get();
    AdService::install(std::move(fake));
    AdsTovak::setDefaultUrl(server.url("/never-asked-for-long")); // 404: the request fails later
    AdsTovak* ads = AdsTovak::Instence();
    ads->Showinterstitialplay();
    ads->Showrewarded();
    ads->hideBanner();
    ads->LoadBanner();
    h.engine().broadcastApplicationPause(true);
    h.engine().broadcastApplicationPause(false);
    // No frame is run in this test, and the whole list is compared, so an "init all" before or
    // between these calls would fail it.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"show interstitial", "show rewarded", "hide banner",
                                                    "banner top 320x50", "pause", "resume"}));
}

} // namespace
