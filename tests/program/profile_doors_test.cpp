// The program's doors to the profile: --level outside the catalogue is refused before anything is
// stored, and --reset-profile on a folder it cannot change says what is left and exits 1.
#include "core/data.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "services/path_helper.h"

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace flail;
namespace fs = std::filesystem;

namespace {

// The code stays -1 until a run fills it in, so it cannot pass for the exit codes 0, 1 or 2 tested
// here.
struct Exit {
    int code = -1;
    std::string output;
};

// Standard error is joined to standard output, so a refusal line and ordinary output are checked
// in the same string.
Exit runFlail(const fs::path& dataDir, const std::string& args) {
    std::string cmd = std::string(FLAIL_BINARY) + " --data-dir " + dataDir.string() + " " + args + " 2>&1";
    const flail::test::ProgramRun ran = flail::test::runCommand(cmd);
    Exit r;
    r.code = ran.exitCode;
    r.output = ran.out;
    return r;
}

/// Sets or clears the immutable flag of `path` (what chattr +i does); false when the system refuses.
bool setImmutable(const fs::path& path, bool on) {
    // The flags are changed through a descriptor, and a read-only open works for a folder as well
    // as a file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags just read are written back with one bit changed, so the other attributes of
        // the file or folder are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Gives each test a data folder of its own and remembers what it froze, so that cleaning up can
// undo it.
struct Doors : ::testing::Test {
    Doors() {
        std::string tmpl = (fs::temp_directory_path() / "flail-doors-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) dir = made;
    }
    // The flags must come off first, because entries cannot be removed from an immutable folder,
    // even by root. The error_code form keeps remove_all from throwing a filesystem error out of a
    // destructor.
    ~Doors() override {
        for (const fs::path& p : frozen)
            setImmutable(p, false);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// Makes `path` immutable until the test ends; false (the test skips) where it cannot be set.
    bool freeze(const fs::path& path) {
        if (!setImmutable(path, true)) return false;
        // Recorded only after the flag was set, so the list holds just the paths that need
        // thawing.
        frozen.push_back(path);
        return true;
    }
    void thaw() {
        for (const fs::path& p : frozen)
            setImmutable(p, false);
        frozen.clear();
    }
    // Reads a value straight from the profile on disk, once the program has exited. A fallback
    // that the program would not store, such as -1, shows that the key is absent.
    int stored(const char* key, int fallback) {
        Prefs::open(dir / Prefs::FILE_NAME);
        int v = Prefs::getInt(key, fallback);
        Prefs::close();
        return v;
    }
    fs::path dir;
    std::vector<fs::path> frozen;
};

} // namespace

TEST_F(Doors, ALevelOutsideTheCatalogueIsRefusedWithItsRange) {
    struct Case {
        // The stored index is the level less one: level 1 gives 0 and level 40 gives 39. The
        // refused levels are the neighbours of the range and values far outside it, including both
        // ends of a 32-bit int.
        const char* level;
        int code, storedIndex; // -1: nothing stored
    } cases[] = {{"1", 0, 0},    {"40", 0, 39}, {"0", 2, -1},           {"41", 2, -1},
                 {"999", 2, -1}, {"-3", 2, -1}, {"-2147483648", 2, -1}, {"2147483647", 2, -1}};
    for (const Case& c : cases) {
        std::error_code ec;
        // Each case starts without a profile, so a file found afterwards can only come from that
        // case's run.
        fs::remove_all(dir / Prefs::FILE_NAME, ec);
        Exit r = runFlail(dir, std::string("--headless --scene Options --frames 1 --level ") + c.level);
        EXPECT_EQ(r.code, c.code) << c.level << ": " << r.output;
        if (c.code == 2) {
            // The whole output is compared, so a refused run may print nothing besides this line.
            EXPECT_EQ(r.output,
                      std::string("flail: --level wants a level from 1 to 40, not ") + c.level + "\n");
            EXPECT_FALSE(Files::exists(dir / Prefs::FILE_NAME)) << c.level << ": nothing is stored";
        } else {
            EXPECT_EQ(stored(Data::LEVEL_CURRENT, -1), c.storedIndex) << c.level;
        }
    }
}

TEST_F(Doors, AResetThatCannotClearTheDataFolderSaysSoAndExitsOne) {
    // A first run makes the profile, then a known coin count is written into it to show later
    // whether it survived the reset.
    ASSERT_EQ(runFlail(dir, "--headless --scene Options --frames 1").code, 0);
    Prefs::open(dir / Prefs::FILE_NAME);
    Prefs::setInt(Data::COINS, 777);
    Prefs::close();
    // Removing a file changes its folder, so freezing the folder is what makes the removal fail.
    // Permission bits would not do, since root passes them.
    if (!freeze(dir)) GTEST_SKIP() << "the immutable flag cannot be set here (needs root on ext4 or similar)";
    Exit r = runFlail(dir, "--reset-profile");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("flail: could not remove " + (dir / Prefs::FILE_NAME).string() +
                            ": Operation not permitted\n"),
              std::string::npos)
        << r.output;
    // A failed reset must not also claim success.
    EXPECT_EQ(r.output.find("profile and caches cleared"), std::string::npos) << r.output;
    thaw();
    EXPECT_EQ(stored(Data::COINS, 0), 777) << "the line told the truth";
}

// Here only the cache folder is frozen, so the reset half succeeds: the profile goes, the cached
// file stays, and the exit code is still 1.
TEST_F(Doors, AResetThatCannotClearTheCacheFolderSaysSoAndExitsOne) {
    ASSERT_EQ(runFlail(dir, "--headless --scene Options --frames 1").code, 0);
    Prefs::open(dir / Prefs::FILE_NAME);
    Prefs::setInt(Data::COINS, 777);
    Prefs::close();
    fs::path cache = dir / PathHelper::CACHE_DIRECTORY_NAME / PathHelper::REMOTE_CONFIG_FILE_NAME;
    ASSERT_TRUE(Files::writeText(cache, "{}"));
    // The parent folder is frozen, not the file, because it is the folder that loses an entry when
    // the file is removed.
    if (!freeze(cache.parent_path()))
        GTEST_SKIP() << "the immutable flag cannot be set here (needs root on ext4 or similar)";
    Exit r = runFlail(dir, "--reset-profile");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("flail: could not remove " + cache.string() + ": Operation not permitted\n"),
              std::string::npos)
        << r.output;
    thaw();
    EXPECT_TRUE(Files::exists(cache));
    // Getting the fallback back means the 777 coins are gone, so the failure on the cache did not
    // stop the profile from being cleared.
    EXPECT_EQ(stored(Data::COINS, -1), -1) << "what could be removed was";
    // With the flag off, the same command finishes the job and exits 0, so a failed reset can
    // simply be run again.
    Exit again = runFlail(dir, "--reset-profile");
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_FALSE(Files::exists(cache));
}
