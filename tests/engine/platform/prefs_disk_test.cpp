// The store on a nearly full disk: a write that fails for lack of space empties the journal and
// tries again, so a duel's worth of coin updates keeps every coin when only 96 KiB are free, and
// close() empties the journal before it stores what is owed.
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

class PrefsDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::close();
        std::string pattern = (fs::temp_directory_path() / "flail-disk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
        DiskShim::install(dir);
    }
    void TearDown() override {
        Prefs::close();
        DiskShim::remove();
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path file;
};

TEST_F(PrefsDisk, NearlyFullDiskKeepsEveryCoinOfADuel) {
    ASSERT_TRUE(Prefs::open(file));
    for (int level = 0; level < 20; ++level)
        ASSERT_TRUE(Prefs::setInt("star_normal" + std::to_string(level), 3));
    ASSERT_TRUE(Prefs::checkpoint());
    DiskShim::capacity = DiskShim::used() + 96 * 1024;

    LogCapture log;
    int coins = 50, failed = 0;
    for (int hit = 0; hit < 600; ++hit) { // far more journal than the free room, unless emptied
        coins += 1 + hit % 7;
        failed += !Prefs::setInt("coins", coins);
        if (hit % 50 == 0) failed += !Prefs::setString("character_unlocked", "0." + std::to_string(hit));
    }
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(log.has(LogLevel::Error));
    EXPECT_LE(DiskShim::used(), DiskShim::capacity.load());
    Prefs::close();
    EXPECT_FALSE(log.has(LogLevel::Error));

    DiskShim::capacity = UINT64_MAX;
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), coins);
    EXPECT_EQ(Prefs::getString("character_unlocked"), "0.550");
}

TEST_F(PrefsDisk, CloseEmptiesTheJournalBeforeStoringWhatIsOwed) {
    ASSERT_TRUE(Prefs::open(file));
    ASSERT_TRUE(Prefs::setInt("coins", 50));
    ASSERT_TRUE(Prefs::checkpoint());
    for (int i = 0; i < 40; ++i) // journal pages the final checkpoint gives back
        ASSERT_TRUE(Prefs::setInt("coins", 100 + i));

    DiskShim::full = true; // no room at all: the write and its retry both fail
    EXPECT_FALSE(Prefs::setInt("coins", 500));
    EXPECT_EQ(Prefs::pendingCount(), 1u);
    DiskShim::full = false;
    DiskShim::capacity = DiskShim::used(); // room only once the journal is emptied

    LogCapture log;
    Prefs::close();
    EXPECT_FALSE(log.has(LogLevel::Error, "lost"));

    DiskShim::capacity = UINT64_MAX;
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), 500);
}

} // namespace
