// The flail program end to end: exit codes, one-line reasons, and a headless Sandbox run that
// shows objects, physics and contact delivery working together.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {
struct ProgramRun {
    int code = -1;
    std::string output;
};
/// Runs flail with `args` (after an `env ...` prefix when given), with a scratch data folder unless
/// `withDataDir` is false.
ProgramRun run(const std::string& args, const std::string& env = "", bool withDataDir = true) {
    // A folder of this run's own: runs on the same machine never share (or delete) a profile.
    std::string dir = (std::filesystem::temp_directory_path() / "flail-program-test-XXXXXX").string();
    if (withDataDir && !::mkdtemp(dir.data())) return {};
    std::string cmd = (env.empty() ? "" : env + " ") + std::string(FLAIL_BINARY) +
                      (withDataDir ? " --data-dir " + dir : std::string()) + " " + args + " 2>&1";
    const flail::test::ProgramRun ran = flail::test::runCommand(cmd);
    ProgramRun r;
    r.code = ran.exitCode;
    r.output = ran.out;
    std::error_code ec;
    if (withDataDir) std::filesystem::remove_all(dir, ec);
    return r;
}
} // namespace

TEST(Program, BadArgumentsExitWithTwoAndOneLine) {
    for (const char* args : {"--frames zero", "--scene NoSuchScene --headless --frames 1", "--wat",
                             "--level three --headless"}) {
        ProgramRun r = run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_EQ(r.output.rfind("flail: ", 0), 0u) << r.output;
    }
}

TEST(Program, VersionAndHelp) {
    ProgramRun v = run("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.output.rfind("flail ", 0), 0u);
    ProgramRun h = run("--help");
    EXPECT_EQ(h.code, 0);
    EXPECT_NE(h.output.find("--headless"), std::string::npos);
}

TEST(Program, HeadlessSandboxRunsItsSecondsAndLogsContacts) {
    auto shot = std::filesystem::temp_directory_path() /
                ("flail-sandbox-test-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(shot);
    ProgramRun r = run("--headless --scene Sandbox --seconds 5 --seed 3 --screenshot " + shot.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 300 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("contact: "), std::string::npos) << r.output;
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0u, 1000u);
}

TEST(Program, StatsLeaveOutTheFrameDrawnOnlyForTheScreenshot) {
    // Headless, only the last frame is drawn, by the offscreen rasteriser, for the picture; its
    // time is not a game frame's and once made one run's maximum a quarter of a second.
    auto shot =
        std::filesystem::temp_directory_path() / ("flail-stats-test-" + std::to_string(::getpid()) + ".png");
    for (bool withShot : {false, true}) {
        std::string args = "--headless --scene Sandbox --frames 30 --stats";
        if (withShot) args += " --screenshot " + shot.string();
        ProgramRun r = run(args);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("stopped after 30 frames"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(withShot ? "stats: frames 29\n" : "stats: frames 30\n"), std::string::npos)
            << r.output;
    }
    std::filesystem::remove(shot);
}

TEST(Program, AWindowedStartWithoutADisplayExitsWithOneLine) {
    // SDL falls back to its offscreen driver when there is no display; either way nothing can be
    // seen, so the program must say so and stop instead of running unseen.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        ProgramRun r = run("--scene Sandbox --frames 600", env);
        EXPECT_EQ(r.code, 1) << env << ": " << r.output;
        EXPECT_NE(r.output.find("flail: no window could be opened (try --headless)"), std::string::npos)
            << env << ": " << r.output;
        EXPECT_EQ(r.output.find("stopped after"), std::string::npos) << "no frames ran: " << r.output;
    }
}

TEST(Program, ADemoWithoutADataFolderLeavesTheRealProfileAlone) {
    // The per-user folder follows XDG_DATA_HOME and HOME; point both at an empty folder.
    auto home = std::filesystem::temp_directory_path() / ("flail-demo-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string env = "env HOME=" + home.string() + " XDG_DATA_HOME=" + home.string();
    ProgramRun r = run("--headless --demo --scene Duel --seconds 2 --seed 5", env, false);
    EXPECT_EQ(r.code, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("throw-away profile in (\\S+)"))) << r.output;
    EXPECT_FALSE(std::filesystem::exists(m[1].str())) << "removed at exit";
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written to the player's own folder";
    std::filesystem::remove_all(home);
    EXPECT_NE(run("--help").output.find("throw-away profile"), std::string::npos);
}

// The level battle played through by the bot, as the command line promises: the level, the
// line-up, each death and the result, then exit 0 once the result panel has shown.
TEST(Program, HeadlessLevelDemoPlaysToTheResultAndExits) {
    ProgramRun r = run("--headless --scene OneLevel_gaint --level 2 --demo --seed 4 --seconds 400");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\nlevel: 2\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("line-up: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("death: "), std::string::npos) << r.output;
    size_t result = r.output.find("result: ");
    ASSERT_NE(result, std::string::npos) << r.output;
    EXPECT_TRUE(r.output.compare(result, 16, "result: victory ") == 0 ||
                r.output.compare(result, 15, "result: defeat ") == 0)
        << r.output;
    EXPECT_NE(r.output.find(", stars ", result), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("stopped after 24000 frames"), std::string::npos)
        << "it ran out of time: " << r.output;
}

TEST(Program, TheIconModeWritesASquarePngOfTheSizeAsked) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("flail-icon-" + std::to_string(::getpid()) + ".png"))
            .string();
    ProgramRun r = run("--icon " + file + " --size 192x192");
    ASSERT_EQ(r.code, 0) << r.output;
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::array<unsigned char, 24> head{};
    EXPECT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    std::fclose(f);
    std::filesystem::remove(file);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    auto be32 = [&](size_t at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), 192); // IHDR width
    EXPECT_EQ(be32(20), 192); // and height
    EXPECT_LT(bytes, 192 * 192 * 4 / 2) << "compressed";
    ProgramRun bad = run("--icon " + file + " --size 192x100");
    EXPECT_EQ(bad.code, 2);
}
