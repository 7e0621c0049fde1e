// The flail program with the services: --status-url against a local server (fields logged; a
// dead port gives one error line and the run goes on) and --reset-profile.
#include "local_http_server.h"

#include "core/data.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "services/path_helper.h"

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace flail;
using namespace flail::test;

namespace {
// Hides flail::test::ProgramRun inside this namespace, so the shared one has to be named in full.
// A code of -1 stands until a run fills it in.
struct ProgramRun {
    int code = -1;
    std::string output;
};
// The function shares its name with the namespace. The qualified names in its body still compile
// because a name before :: is looked up among namespaces and types, not functions.
ProgramRun flail(const std::filesystem::path& dataDir, const std::string& args) {
    // The closing 2>&1 puts the error stream into the captured text, so searches cover log lines
    // from either stream. The args go in unquoted and split into separate options.
    std::string cmd = std::string(FLAIL_BINARY) + " --data-dir " + dataDir.string() + " " + args + " 2>&1";
    const flail::test::ProgramRun ran = flail::test::runCommand(cmd);
    ProgramRun r;
    r.code = ran.exitCode;
    r.output = ran.out;
    return r;
}
int count(const std::string& text, const std::string& needle) {
    int n = 0;
    // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

struct StatusProgram : ::testing::Test {
    StatusProgram() {
        // mkdtemp writes the chosen name over the X's, so it needs a writable string and not a
        // literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "flail-status-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) dir = made;
    }
    ~StatusProgram() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_F(StatusProgram, FieldsFromALocalServerAreLoggedAndADeadPortIsOneErrorLine) {
    LocalHttpServer server(30);
    server.set("/status.txt", {200, "<appkey>LOCAL-KEY</appkey><moregame>https://more.example.org</moregame>"
                                    "<sharebody>Shared!</sharebody><rateus>https://rate.example.org</rateus>"
                                    "<feedback>off</feedback><suspend>on</suspend>"});
    // A headless run outpaces real time (3 s of game in about 0.1 s), so give the reply room to
    // arrive on a loaded machine: 20 s of game is still well under a second of wall time.
    ProgramRun ok =
        flail(dir, "--headless --scene AdsDemo --seconds 20 --status-url " + server.url("/status.txt"));
    EXPECT_EQ(ok.code, 0) << ok.output;
    EXPECT_NE(ok.output.find("key 'LOCAL-KEY', more games 'https://more.example.org', rate us "
                             "'https://rate.example.org', share 'Shared!', feedback 'off', suspend 'on'"),
              std::string::npos)
        << ok.output;
    EXPECT_EQ(server.requests(), 1);

    std::string dead = "http://127.0.0.1:" + std::to_string(LocalHttpServer::deadPort()) + "/status.txt";
    ProgramRun down = flail(dir, "--headless --scene AdsDemo --seconds 20 --status-url " + dead);
    EXPECT_EQ(down.code, 0) << down.output;
    EXPECT_EQ(count(down.output, "ERROR"), 1) << down.output;
    EXPECT_EQ(count(down.output, "ads: status request to"), 1) << down.output;
    // 20 seconds at 60 frames each make 1200, so the run went its full length despite the failed
    // request.
    EXPECT_NE(down.output.find("stopped after 1200 frames"), std::string::npos) << down.output;
    EXPECT_NE(down.output.find("network started"), std::string::npos) << down.output; // with the built-in key
}

TEST_F(StatusProgram, ResetProfileClearsTheStoreAndTheCachedConfigurationThenExits) {
    ProgramRun first = flail(dir, "--headless --scene AdsDemo --seconds 0.5");
    ASSERT_EQ(first.code, 0) << first.output;
    // Planted by hand so that there surely is a cached file to remove; otherwise the check after
    // the reset could pass without proving anything.
    ASSERT_TRUE(
        Files::writeText(dir / PathHelper::CACHE_DIRECTORY_NAME / PathHelper::REMOTE_CONFIG_FILE_NAME, "{}"));
    ProgramRun reset = flail(dir, "--reset-profile");
    EXPECT_EQ(reset.code, 0) << reset.output;
    EXPECT_NE(reset.output.find("profile and caches cleared"), std::string::npos) << reset.output;
    EXPECT_FALSE(Files::exists(dir / PathHelper::CACHE_DIRECTORY_NAME / PathHelper::REMOTE_CONFIG_FILE_NAME));
    // The store is opened in the test's own process, after the program has exited. It is static
    // state, so it is closed again before the fixture removes the folder.
    ASSERT_TRUE(Prefs::open(dir / Prefs::FILE_NAME));
    EXPECT_FALSE(Prefs::hasKey(Data::LAUNCH_COUNT));
    EXPECT_FALSE(Prefs::hasKey(Data::SUSPEND_FLAG));
    Prefs::close();
}

} // namespace
