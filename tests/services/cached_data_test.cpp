// Remote configuration and cached data: defaults, the cache file (good, broken, wrong types),
// file writes into missing and unwritable folders, the downloader, and the clear commands.
#include "services_fixture.h"

#include "local_http_server.h"

#include "services/cache_clear.h"
#include "services/file_helper.h"
#include "services/net_manager.h"
#include "services/path_helper.h"
#include "services/remote_config.h"

using namespace flail;
using namespace flail::test;

namespace {

// RemoteConfig::Instance is static and would outlive the test that filled it. Resetting it here
// keeps one test's configuration from reaching the next, and it happens before the base fixture is
// torn down.
struct CachedDataTest : ServicesTest {
    ~CachedDataTest() override { RemoteConfig::Instance.reset(); }
};

TEST_F(CachedDataTest, RemoteConfigComesFromTheCacheFileOrTheDefaults) {
    // Defaults apply member by member when the JSON parses: with the wrong type, the interval
    // stays 3 while the level shown still becomes 4. Broken JSON loses everything, so its 9 is not
    // used and the default 5 stands. A missing member is no error and logs nothing; a wrong type
    // logs one line.
    const struct {
        const char* what;
        const char* file; // nullptr: no cache file
        float pause;
        int levelInterval, levelShow;
        float time;
        int logLines;
    } cases[] = {
        {"no cache file", nullptr, 60, 3, 5, 120, 0},
        {"a full file", R"({"interstitial_pause_interval": 30.5, "interstitial_level_interval": 2,
                            "interstitial_level_show": 7, "interstitial_time_interval": 90})",
         30.5f, 2, 7, 90, 0},
        {"a member missing", R"({"interstitial_level_show": 9})", 60, 3, 9, 120, 0},
        {"broken JSON", R"({"interstitial_level_show": 9)", 60, 3, 5, 120, 1},
        {"a wrong type", R"({"interstitial_level_interval": "three", "interstitial_level_show": 4})", 60, 3,
         4, 120, 1},
        {"not an object", "[1, 2, 3]", 60, 3, 5, 120, 1},
    };
    for (const auto& c : cases) {
        // Each row starts without a cache file, so text written by the row before cannot pass for
        // this row's result.
        FileHelper::DeleteRemoteConfigCacheFile();
        if (c.file) FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), c.file);
        // Capture starts after the file is written, so only lines logged by init() are counted.
        LogCapture log;
        RemoteConfig::init();
        ASSERT_NE(RemoteConfig::Instance, nullptr) << c.what;
        const RemoteConfig& r = *RemoteConfig::Instance;
        EXPECT_FLOAT_EQ(r.interstitial_pause_interval, c.pause) << c.what;
        EXPECT_EQ(r.interstitial_level_interval, c.levelInterval) << c.what;
        EXPECT_EQ(r.interstitial_level_show, c.levelShow) << c.what;
        EXPECT_FLOAT_EQ(r.interstitial_time_interval, c.time) << c.what;
        // Errors and warnings are added up: the table fixes how many lines a bad file costs, not
        // at which level they are logged.
        EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), c.logLines) << c.what;
    }
}

TEST_F(CachedDataTest, CachePathsFollowTheDataFolder) {
    EXPECT_EQ(PathHelper::CACHE_ROOT_DIRECTORY(), h.dataDir());
    EXPECT_EQ(PathHelper::CACHE_REMOTE_CONFIG_FILE(), h.dataDir() / "caches" / "remote_config.json");
}

TEST_F(CachedDataTest, WritesCreateTheFolderAndFailuresAreLoggedNotThrown) {
    // The test does not create the folders a and b itself; the write has to make both before the
    // file can exist.
    std::filesystem::path deep = h.dataDir() / "a" / "b" / "c.txt";
    FileHelper::WriteAllText(deep, "hello");
    EXPECT_EQ(FileHelper::readAllText(deep), std::optional<std::string>("hello"));
    EXPECT_EQ(FileHelper::readAllText(h.dataDir() / "missing.txt"), std::nullopt);

    // A folder that cannot be made: its parent is a file.
    FileHelper::WriteAllText(h.dataDir() / "plain", "x");
    // Starts after the setup writes, so the single error expected below belongs to the write that
    // fails.
    LogCapture log;
    FileHelper::WriteAllText(h.dataDir() / "plain" / "sub" / "f.txt", "secret-ish content");
    EXPECT_EQ(log.count(LogLevel::Error, "cache: write failed"), 1);
    EXPECT_EQ(FileHelper::readAllText(h.dataDir() / "plain"), std::optional<std::string>("x")); // untouched

    // Drops the line of the failed write; otherwise the check for an empty log could not hold.
    log.clear();
    FileHelper::DeleteRemoteConfigCacheFile(); // nothing there: nothing happens
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CachedDataTest, JsonFromTheCachesAndFromTheResources) {
    FileHelper::WriteAllText(h.dataDir() / "cfg.json", R"({"interstitial_level_show": 11})");
    auto cached = FileHelper::GetJsonDataFromCaches<RemoteConfig>(h.dataDir() / "cfg.json");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->interstitial_level_show, 11);
    EXPECT_FALSE(FileHelper::GetJsonDataFromCaches<RemoteConfig>(h.dataDir() / "none.json"));
    LogCapture log;
    EXPECT_FALSE(FileHelper::GetJsonDataFromResource<RemoteConfig>("no_such_resource"));
    // A name that climbs out of the resource folder yields an empty result, just like a resource
    // that does not exist.
    EXPECT_FALSE(FileHelper::GetJsonDataFromResource<RemoteConfig>("../outside"));
}

TEST_F(CachedDataTest, TheDownloaderCallsFinishOnceWithTheTextOrWithNone) {
    LocalHttpServer server;
    server.set("/t", {200, "payload"});
    // Three outcomes: a reply with text, a path for which the server was given no reply, and a
    // port with no server behind it. Both failures end the same way, with no text and one error
    // line.
    const struct {
        std::string url;
        std::optional<std::string> expected;
        int errors;
    } cases[] = {
        {server.url("/t"), "payload", 0},
        {server.url("/missing"), std::nullopt, 1},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::deadPort()) + "/x", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        int calls = 0;
        // Starts with a value no row expects. If it started empty, the failure rows would pass
        // even if the callback never handed over an empty result.
        std::optional<std::string> got = "unset";
        NetManager::load(c.url, [&](const std::optional<std::string>& text) {
            ++calls;
            got = text;
        });
        // The reply comes while frames run, so the test has to wait for the callback before it
        // looks at the result.
        ASSERT_TRUE(runUntil([&] { return calls > 0; }, 10)) << c.url;
        // Checking right after the first call could miss a repeated one; the extra frames give a
        // second call time to show up in the count.
        h.runFrames(5);
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_EQ(got, c.expected) << c.url;
        EXPECT_EQ(log.count(LogLevel::Error, "net: download"), c.errors) << c.url;
    }
    EXPECT_NE(h.find(NetManager::OBJECT_NAME), nullptr);
}

TEST_F(CachedDataTest, ClearingWipesTheStoreAndTheCachedConfiguration) {
    // Fills both stores first, an integer and a string preference and then the cache file, so that
    // the checks below show a removal and not something that was never there. Only the file's
    // existence matters, not its content.
    Prefs::setInt(Data::RATED, 1);
    Prefs::setString(Data::SUSPEND_FLAG, "on");
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{}");
    CacheClear::ClearPref();
    CacheClear::ClearCachesLevelData();
    EXPECT_FALSE(Prefs::hasKey(Data::RATED));
    EXPECT_EQ(Prefs::getString(Data::SUSPEND_FLAG), "");
    EXPECT_FALSE(Files::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
}

} // namespace
