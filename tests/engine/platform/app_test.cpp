// App: only plain web addresses from outside input ever reach the system's opener, and a
// refused frame rate leaves the current one in place.
#include "engine/base/log.h"
#include "engine/platform/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flail;

namespace {

// Stands in for the system opener during its lifetime. The constructor keeps the opener it
// replaces and the destructor puts it back, so the callback's captured `this` is not left
// installed after the object is gone. Nested recorders unwind in reverse order.
class RecordingOpener {
  public:
    RecordingOpener() {
        previous_ = App::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return answer;
        });
    }
    ~RecordingOpener() { App::setUrlOpener(std::move(previous_)); }
    std::vector<std::string> opened;
    bool answer = true;

  private:
    App::UrlOpener previous_;
};

TEST(App, OpensOnlyPlainWebAddresses) {
    const char* accepted[] = {
        "https://example.com/more-games",
        "http://example.com",
        "HTTPS://Example.com/Path?q=1#top",
        "https://127.0.0.1:8443/x",
    };
    // Held as std::string because one entry has a NUL inside. Its explicit length of 27 is 20
    // characters, the NUL and the 6 of "hidden"; a plain C string would end at the NUL and look
    // like an acceptable address.
    const std::string refused[] = {
        "",
        "example.com",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
        "market://details?id=com.flail.game",
        "https://",
        "https:///no-host",
        "https://exa mple.com",
        "https://example.com/\nsecond-line",
        std::string("https://example.com/\0hidden", 27),
        " https://example.com",
    };
    RecordingOpener opener;
    LogCapture log;
    for (const char* url : accepted)
        EXPECT_TRUE(App::openUrl(url)) << url;
    for (const std::string& url : refused)
        EXPECT_FALSE(App::openUrl(url)) << url;
    // Equal counts mean that no refused address got through, and they keep the indexing below in
    // range. The comparison that follows also shows that order and letter case are passed on
    // unchanged.
    ASSERT_EQ(opener.opened.size(), std::size(accepted));
    for (size_t i = 0; i < std::size(accepted); ++i)
        EXPECT_EQ(opener.opened[i], accepted[i]);
    EXPECT_EQ(log.count(LogLevel::Error, "refused to open"), static_cast<int>(std::size(refused)));
    // Some refused addresses hold a newline or a NUL, so a message quoting them raw would fail
    // here.
    for (const auto& line : log.lines())
        for (char c : line.text)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "log lines stay printable";

    opener.answer = false;
    EXPECT_FALSE(App::openUrl("https://example.com")) << "the opener's answer is passed on";
}

TEST(App, RefusedFrameRateKeepsTheCurrentOne) {
    EXPECT_EQ(App::targetFrameRate(), App::DEFAULT_FRAME_RATE);
    App::setTargetFrameRate(30);
    LogCapture log;
    App::setTargetFrameRate(0);
    App::setTargetFrameRate(-1);
    EXPECT_EQ(App::targetFrameRate(), 30);
    EXPECT_EQ(log.count(LogLevel::Warning, "frame rate"), 2);
    // The rate outlives the test, and the first check above expects the default, so it has to be
    // put back.
    App::setTargetFrameRate(App::DEFAULT_FRAME_RATE);
}

} // namespace

#include "support/harness.h"

TEST(App, AHeadlessRunLogsALinkInsteadOfStartingTheSystemBrowser) {
    LogCapture log;
    {
        flail::test::Harness h; // headless engine with its platform services
        EXPECT_TRUE(App::openUrl("https://example.com/rate"));
        EXPECT_TRUE(log.has(LogLevel::Info, "not opening https://example.com/rate"));
        // Declared after the harness, so it is destroyed first and restores the earlier opener
        // while the engine still exists. It was installed after the first call, hence just the
        // second address in its list.
        RecordingOpener recording; // a test's own opener still sees the address
        EXPECT_TRUE(App::openUrl("https://example.com/more"));
        EXPECT_EQ(recording.opened, (std::vector<std::string>{"https://example.com/more"}));
    }
}
