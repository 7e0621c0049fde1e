// Every path the program opens, given something that is not a plain small file: a FIFO (which
// would block an open for ever), /dev/zero (endless bytes), a folder and a huge file. The script
// and the screenshot's target are refused at once with exit 2 and one line; the cached remote
// configuration is skipped with a line and the run goes on. A run is given 60 s before `timeout`
// ends it, so a hang fails the test instead of holding the suite. The command line's echo of an
// argument is short and printable.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code = -1;
    std::string output;
};

Ran flail(const std::string& args) {
    std::string cmd = "timeout -s KILL 60 " + std::string(FLAIL_BINARY) + " " + args + " 2>&1";
    const flail::test::ProgramRun ran = flail::test::runCommand(cmd);
    Ran r;
    r.code = ran.exitCode;
    r.output = ran.out;
    return r;
}

class HostilePaths : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "flail-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The four kinds of thing, made at `path`.
    void make(const std::string& kind, const fs::path& path) {
        fs::create_directories(path.parent_path());
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        }
        if (kind == "zero") fs::create_symlink("/dev/zero", path);
        if (kind == "folder") fs::create_directories(path);
        if (kind == "huge") {
            std::ofstream(path).close();
            fs::resize_file(path, 64u << 20); // sparse: 64 MiB that take no room
        }
    }
    fs::path dir;
};

const char* const KINDS[] = {"fifo", "zero", "folder", "huge"};

TEST_F(HostilePaths, TheScriptAndTheScreenshotTargetAreRefusedAtOnce) {
    for (const char* kind : KINDS) {
        SCOPED_TRACE(kind);
        const fs::path script = dir / kind / "script.txt", shot = dir / kind / "shot.png";
        make(kind, script);
        make(kind, shot);
        Ran s = flail("--headless --data-dir " + (dir / "data").string() + " --script " + script.string());
        EXPECT_EQ(s.code, 2) << s.output;
        EXPECT_NE(s.output.find("cannot read the script"), std::string::npos) << s.output;
        if (std::string(kind) != "huge") { // a regular file, just too big: it would be replaced
            Ran p = flail("--headless --frames 2 --data-dir " + (dir / "data").string() + " --screenshot " +
                          shot.string());
            EXPECT_EQ(p.code, 2) << p.output;
            EXPECT_NE(p.output.find("cannot write the screenshot"), std::string::npos) << p.output;
        }
    }
}

TEST_F(HostilePaths, TheCachedConfigurationIsSkippedAndTheRunGoesOn) {
    for (const char* kind : KINDS) {
        SCOPED_TRACE(kind);
        const fs::path data = dir / kind;
        make(kind, data / "caches" / "remote_config.json");
        Ran r = flail("--headless --scene Welcome --frames 30 --data-dir " + data.string());
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("remote_config.json"), std::string::npos) << "one line names the file";
    }
}

TEST(HostileArguments, AnArgumentIsEchoedShortAndPrintable) {
    std::string argument(120 * 1024, 'x'); // near the kernel's limit for one argument
    argument.replace(10, 4, "\033[2J");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], 2);
        ::close(out[0]);
        const char* argv[] = {FLAIL_BINARY, "--frames", argument.c_str(), nullptr};
        ::execv(FLAIL_BINARY, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        printed.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_LT(printed.size(), 400u) << "the echo is capped";
    EXPECT_EQ(printed.find('\033'), std::string::npos) << "no escape byte reaches the terminal";
    EXPECT_NE(printed.find("\\x1B"), std::string::npos) << printed;
}

} // namespace
