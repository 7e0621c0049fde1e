// The storage-full notice: a write that finds the disk full puts "Storage full — progress is not
// being saved" on screen once, and the owed coins land once room is back.
#include "engine/platform/disk_shim.h"
#include "engine/platform/prefs.h"
#include "services/service_notice.h"
#include "services/storage_notice.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace flail;
using flail::test::Harness;
using flail::testing::DiskShim;

namespace {

TEST(StorageNoticeTest, AFullDiskIsShownOnceAndTheOwedCoinsLandWhenRoomReturns) {
    Harness h;
    Prefs::close();
    DiskShim::install(h.dataDir());
    ASSERT_TRUE(Prefs::open(h.dataDir() / "prefs.db"));
    (void)Prefs::takeStorageFullNotice();
    StorageNotice::install();
    h.frame();
    EXPECT_TRUE(ServiceNotice::current() == nullptr || !ServiceNotice::current()->visible());

    DiskShim::full = true;
    EXPECT_FALSE(Prefs::setInt("coins", 120));
    EXPECT_FALSE(Prefs::setInt("coins", 140));
    h.frame();
    ASSERT_NE(ServiceNotice::current(), nullptr);
    EXPECT_TRUE(ServiceNotice::current()->visible());
    EXPECT_EQ(ServiceNotice::current()->text(), StorageNotice::TEXT);
    h.runSeconds(StorageNotice::SHOW_SECONDS + 0.1);
    EXPECT_FALSE(ServiceNotice::current()->visible()) << "once, not again for every failed write";
    EXPECT_FALSE(Prefs::setInt("coins", 160));
    h.frame();
    EXPECT_FALSE(ServiceNotice::current()->visible());

    DiskShim::full = false;
    h.runSeconds(2); // the store retries what is owed on its own
    EXPECT_EQ(Prefs::pendingCount(), 0u);
    Prefs::close();
    DiskShim::remove();
    ASSERT_TRUE(Prefs::open(h.dataDir() / "prefs.db"));
    EXPECT_EQ(Prefs::getInt("coins"), 160);
}

} // namespace
