// Files in the data folder: folders made on demand, failures logged with the old file intact,
// and a writer killed at any moment leaving the old text or the new one, never a mix.
#include "engine/base/log.h"
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace flail;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh temporary data folder, so relative paths given to `Files` land there and
// entry counts start from nothing.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // `mkdtemp` writes the chosen name over the X's in place, so it needs a modifiable string,
        // which afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "flail-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Files::setDataDir(dir);
    }
    void TearDown() override {
        Files::setDataDir({});
        // The error_code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Counts direct entries only; a subfolder counts as one, whatever it holds.
    size_t entriesIn(const fs::path& folder) {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(FilesTest, WriteCreatesFoldersAndReplacesWholeFile) {
    static constexpr char RAW[] = "line\n\0\xff\xfe end";
    // The explicit length drops just the literal's closing NUL. Building from the pointer alone
    // would stop at the inner NUL and keep only "line\n".
    const std::string bytes(RAW, sizeof RAW - 1); // with the NUL and the non-UTF-8 bytes
    ASSERT_TRUE(Files::writeText("cache/deep/remote.json", bytes));
    EXPECT_TRUE(fs::is_regular_file(dir / "cache/deep/remote.json"))
        << "relative paths live in the data folder";
    EXPECT_EQ(Files::readText(dir / "cache/deep/remote.json"), bytes);
    // The new text is shorter than the 12 bytes before it, so any leftover tail of the old file
    // would show up in the read.
    ASSERT_TRUE(Files::writeText("cache/deep/remote.json", "short"));
    EXPECT_EQ(Files::readText("cache/deep/remote.json"), "short");
    EXPECT_EQ(entriesIn(dir / "cache/deep"), 1u) << "no temporary file is left behind";
    ASSERT_TRUE(Files::writeText("empty.txt", ""));
    // An empty file reads as an empty string, which stays distinct from the nullopt of a missing
    // one.
    EXPECT_EQ(Files::readText("empty.txt"), "");
}

TEST_F(FilesTest, MissingThingsAreQuietAndBrokenOnesAreLogged) {
    LogCapture log;
    EXPECT_FALSE(Files::exists("nope.txt"));
    EXPECT_EQ(Files::readText("nope.txt"), std::nullopt);
    EXPECT_TRUE(Files::remove("nope.txt")) << "deleting what is not there does nothing";
    EXPECT_TRUE(log.lines().empty());

    ASSERT_TRUE(Files::createDir("a/b/c"));
    EXPECT_TRUE(Files::exists("a/b/c"));
    // A folder yields nullopt just as a missing file does, but this time with an error in the log.
    EXPECT_EQ(Files::readText("a/b"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Error, "folder"), 1);
    ASSERT_TRUE(Files::writeText("a/b/c/file.txt", "x"));
    EXPECT_FALSE(Files::remove("a/b/c")) << "a folder with something in it is not deleted";
    EXPECT_TRUE(Files::exists("a/b/c/file.txt"));
    EXPECT_TRUE(Files::remove("a/b/c/file.txt"));
    EXPECT_FALSE(Files::exists("a/b/c/file.txt"));
    // The two errors are the read of a folder and the refused removal; the calls that succeeded
    // added none.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST_F(FilesTest, FailedWriteLogsAndKeepsWhatWasThere) {
    ASSERT_TRUE(Files::writeText("blocker", "old"));
    ASSERT_TRUE(Files::createDir("target-is-a-folder/inside"));
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"blocker/file.txt", "its folder is a regular file"},
        {"blocker/sub/file.txt", "a folder on the way is a regular file"},
        {"target-is-a-folder", "a folder is where the file would go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case ties the single error to that case.
        LogCapture log;
        EXPECT_FALSE(Files::writeText(c.path, "new"));
        EXPECT_EQ(log.count(LogLevel::Error, "could not write"), 1);
    }
    LogCapture log;
    EXPECT_FALSE(Files::createDir("blocker/sub"));
    EXPECT_EQ(log.count(LogLevel::Error, "could not create the folder"), 1);
    EXPECT_EQ(Files::readText("blocker"), "old");
    EXPECT_TRUE(fs::is_directory(dir / "target-is-a-folder/inside"));
    // The two entries are `blocker` and `target-is-a-folder`; a temporary file left by a failed
    // write would make a third.
    EXPECT_EQ(entriesIn(dir), 2u) << "no temporary file is left behind";
}

TEST_F(FilesTest, KilledWriterLeavesOldOrNewTextNeverAMix) {
    // The texts differ in both letter and length, so a partial or mixed file can equal neither of
    // them.
    const std::string first(1 << 20, 'a');  // 1 MiB
    const std::string second(1 << 19, 'b'); // 512 KiB: a torn write would show a mix or a cut
    // Written before the first fork so that there is a complete file to read even if the child
    // dies before finishing a write.
    ASSERT_TRUE(Files::writeText("profile.json", first));
    // A fixed seed repeats the same delays, from 1 to just under 21 ms, though where a kill lands
    // in a write still depends on scheduling.
    std::mt19937 rng(11);
    int sawFirst = 0, sawSecond = 0;
    for (int trial = 0; trial < 40; ++trial) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child loops until killed and so never returns into the test runner. SIGKILL cannot
        // be caught, so it gets no chance to finish or tidy up.
        if (pid == 0) {
            for (int i = 0;; ++i)
                Files::writeText("profile.json", i % 2 ? first : second);
        }
        ::usleep(static_cast<useconds_t>(1000 + rng() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting ensures that the child is gone before the file is read, and leaves no zombie
        // behind.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        auto text = Files::readText("profile.json");
        ASSERT_TRUE(text.has_value());
        bool isFirst = *text == first, isSecond = *text == second;
        ASSERT_TRUE(isFirst || isSecond) << "trial " << trial << ": " << text->size() << " bytes of a mix";
        // The tallies are printed but not checked, since the split between the two texts depends
        // on timing.
        sawFirst += isFirst;
        sawSecond += isSecond;
    }
    std::printf("[ figures  ] 40 kills: the 1 MiB text %d times, the 512 KiB text %d times, never a mix\n",
                sawFirst, sawSecond);
}

} // namespace
