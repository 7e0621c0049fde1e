// The store on a disk with 0 to 64 KiB free (the disk shim's capacity): the whole profile reads
// even when there is no room for the journal's 32 KiB index, a write that does not fit raises the
// storage-full notice once and stays owed in memory, and what is owed lands once room is freed.
#include "engine/base/log.h"
#include "engine/platform/disk_shim.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace flail;
using flail::testing::DiskShim;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary directory under the disk shim and sets the free room through
// DiskShim::capacity. Prefs is static, so an open store or an untaken storage-full notice would
// carry over into the next test; both are cleared before and after.
class PrefsFullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::close();
        std::string pattern = (fs::temp_directory_path() / "flail-full-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
        DiskShim::install(dir);
        (void)Prefs::takeStorageFullNotice();
    }
    void TearDown() override {
        // Closing comes first, while the shim and the directory are still there for the store's
        // last writes.
        Prefs::close();
        DiskShim::remove();
        (void)Prefs::takeStorageFullNotice();
        fs::remove_all(dir);
    }
    void writeProfile() {
        ASSERT_TRUE(Prefs::open(file));
        ASSERT_TRUE(Prefs::setInt("coins", 777));
        for (int level = 0; level < 20; ++level)
            ASSERT_TRUE(Prefs::setInt("star_normal" + std::to_string(level), 1 + level % 3));
        ASSERT_TRUE(Prefs::setString("character_unlocked", "0.3.5"));
        Prefs::close();
        std::error_code ec;
        fs::remove(file.string() + "-shm", ec); // the next launch must make its index anew
    }
    void expectWholeProfile() {
        // writeProfile stores 1 + level % 3, so level 7 holds 1 + 1 = 2.
        EXPECT_EQ(Prefs::getInt("star_normal7", 0), 2);
        EXPECT_EQ(Prefs::getString("character_unlocked", "0"), "0.3.5");
    }
    // Pays `hits` coin updates from 777; how many writes failed. The last balance is `coins`.
    int earn(int hits, int& coins) {
        // The balance grows whether or not a write succeeds. Five hits add 1 + 2 + 3 + 4 + 5 = 15,
        // so 300 hits end at 777 + 900 = 1677.
        coins = 777;
        int failed = 0;
        for (int hit = 0; hit < hits; ++hit)
            failed += !Prefs::setInt("coins", coins += 1 + hit % 5);
        return failed;
    }
    void freeRoomAndPoll() {
        DiskShim::capacity = UINT64_MAX;
        // The number of polls is bounded, so values that do not land fail the caller's
        // pendingCount check instead of hanging the test.
        for (int frame = 0; frame < 120 && Prefs::pendingCount() > 0; ++frame)
            Prefs::poll();
    }
    fs::path dir;
    fs::path file;
};

TEST_F(PrefsFullDisk, ProfileReadsWholeAndOwedCoinsLandWhenRoomReturns) {
    for (int freeKiB : {0, 8, 16, 32, 64}) {
        SCOPED_TRACE(std::to_string(freeKiB) + " KiB free");
        writeProfile();
        // Measured once the profile is on disk, so 8 leaves 8192 bytes whatever the profile takes.
        // On later passes capacity is still unlimited from freeRoomAndPoll, which lets
        // writeProfile run first.
        DiskShim::capacity = DiskShim::used() + static_cast<uint64_t>(freeKiB) * 1024;

        LogCapture log;
        ASSERT_TRUE(Prefs::open(file)) << "a file backs the store";
        EXPECT_EQ(Prefs::getInt("coins", 50), 777);
        expectWholeProfile();

        int coins = 0;
        const int failed = earn(300, coins);
        EXPECT_LE(DiskShim::used(), DiskShim::capacity.load());
        if (freeKiB < 4) {
            EXPECT_GT(failed, 0) << "not one journal page fits";
        }
        // From 8 KiB up the test leaves open whether a write fails, so the notice is compared with
        // what earn counted.
        EXPECT_EQ(Prefs::takeStorageFullNotice(), failed > 0);
        EXPECT_FALSE(Prefs::takeStorageFullNotice()) << "the notice is raised once";
        EXPECT_EQ(Prefs::getInt("coins"), coins) << "memory keeps the owed balance";

        freeRoomAndPoll();
        EXPECT_EQ(Prefs::pendingCount(), 0u);
        Prefs::close();
        EXPECT_FALSE(log.has(LogLevel::Error, "lost"));
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("coins"), coins);
        expectWholeProfile();
        Prefs::close();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(PrefsFullDisk, AFirstLaunchOnAFullDiskOpensTheStoreOnceRoomReturns) {
    DiskShim::capacity = 0; // not even the new file's first page fits
    LogCapture log;
    EXPECT_FALSE(Prefs::open(file));
    EXPECT_TRUE(Prefs::takeStorageFullNotice());
    int coins = 0;
    // With no store open all 50 writes report failure, yet memory moves on to 777 + 150 = 927,
    // which the file must hold at the end.
    EXPECT_EQ(earn(50, coins), 50);
    for (int frame = 0; frame < 300; ++frame)
        Prefs::poll(); // still no room: tried again, quietly
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "one line for the failed open, none per retry";

    freeRoomAndPoll();
    EXPECT_TRUE(Prefs::isOpen());
    EXPECT_EQ(Prefs::pendingCount(), 0u);
    EXPECT_TRUE(log.has(LogLevel::Info, "opened now that there is room"));
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), coins);
}

TEST_F(PrefsFullDisk, AnEmpty64KiBDiskKeepsEveryCoinOfAnEndlessRun) {
    // An absolute limit, since the directory is still empty: whatever the shim counts has to fit
    // in 65536 bytes.
    DiskShim::capacity = 64 * 1024;
    LogCapture log;
    ASSERT_TRUE(Prefs::open(file));
    int coins = 0, failed = 0;
    for (int hit = 0; hit < 600; ++hit) {
        failed += !Prefs::setInt("coins", coins += 1 + hit % 7);
        if (hit % 100 == 0) failed += !Prefs::setInt("flail_endless_best" + std::to_string(hit / 100), hit);
    }
    EXPECT_EQ(failed, 0);
    // Closed while the limit and the log capture still hold, so an error in the final store is
    // caught too.
    Prefs::close();
    EXPECT_FALSE(log.has(LogLevel::Error));
    EXPECT_LE(DiskShim::used(), DiskShim::capacity.load());
    DiskShim::capacity = UINT64_MAX;
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), coins);
}

} // namespace
