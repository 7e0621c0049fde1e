// The player profile: fresh-install defaults, the stored encodings, the coin update's store
// before publish, recovery from a damaged unlocked list, and no coin lost to a kill.
#include "core/data.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "core/util.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace flail;

namespace {
// Gives each test an empty store in its own temporary directory and a bus without channels. Prefs
// and EventService are shared by the whole process, so state left by one test would otherwise show
// up in the next. The destructor closes the store before it deletes the directory that holds the
// file.
struct ProfileTest : ::testing::Test {
    ProfileTest() {
        // mkdtemp replaces the X's in place, so it needs the writable buffer of a std::string. The
        // pointer it returns points into that buffer and is copied into dir before tmpl goes away.
        std::string tmpl = (std::filesystem::temp_directory_path() / "flail-profile-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        file = dir / "prefs.db";
        EXPECT_TRUE(Prefs::open(file));
        EventService::Instance().ClearAll();
    }
    ~ProfileTest() override {
        EventService::Instance().ClearAll();
        Prefs::close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, file;
};

void expectFreshProfile() {
    EXPECT_EQ(Data::getCoins(), 50);
    EXPECT_EQ(Data::getUnlockedCharacters(), std::vector<int>{0});
    EXPECT_EQ(Data::getCharacterPlayer1(), 0);
    EXPECT_EQ(Data::getLevelCurrent(), 0);
    EXPECT_EQ(Data::getUnlockedLevel(), 0);
    // Stars have one key per level, so the default is sampled at several levels instead of being
    // read once.
    for (int level : {0, 1, 12, 29})
        EXPECT_EQ(Data::getStarNormal(level), 0);
    EXPECT_TRUE(Data::getMusicOn());
    EXPECT_TRUE(Data::getSoundOn());
    EXPECT_TRUE(Data::getControllLeft());
    EXPECT_FALSE(Data::isUserGuideFinish());
    EXPECT_FALSE(Data::isLastPlayEndless());
    EXPECT_TRUE(Data::getAddCoinShare());
    EXPECT_EQ(Data::getChannel(), "");
    EXPECT_EQ(Data::getCharacterSelectPath(), "");
    EXPECT_EQ(Data::getEndlessBest(), 0);
}
} // namespace

TEST_F(ProfileTest, AFreshProfileReadsTheDefaults) {
    expectFreshProfile();
}

TEST_F(ProfileTest, EveryItemIsBackAtItsDefaultAfterTheStoreIsCleared) {
    Data::updateCoins(500);
    Data::unlockCharacter(4);
    Data::saveCharacterPlayer1(4);
    Data::saveLevelCurrent(3);
    Data::unlockLevel(3);
    Data::saveStarNormal(2, 3);
    Data::saveMusicOn(false);
    Data::saveSoundOn(false);
    Data::saveControllLeft(false);
    Data::setUserGuideFinish();
    Data::setLastPlayEndless(true);
    // Saving true makes getAddCoinShare return false, the opposite of its default, so the clear
    // below has something to undo.
    Data::saveAddCoinShare(true);
    Data::saveChannel("store");
    Data::saveCharacterSelectPath("Start");
    Data::offerEndlessBest(9);
    // This empties the store without going through Data. The getters return to their defaults only
    // if they read Prefs afresh and keep no copy of what the setters were given.
    Prefs::deleteAll();
    expectFreshProfile();
}

TEST_F(ProfileTest, TheUnlockedListIsIdsJoinedByDotsInUnlockOrder) {
    Data::unlockCharacter(0);
    EXPECT_FALSE(Prefs::hasKey(Data::CHARACTER_UNLOCKED)); // the default id is never appended
    Data::unlockCharacter(3);
    Data::unlockCharacter(5);
    // A second unlock of 3 neither appends it again nor moves it behind 5.
    Data::unlockCharacter(3);
    EXPECT_EQ(Prefs::getString(Data::CHARACTER_UNLOCKED), "0.3.5");
    EXPECT_EQ(Data::getUnlockedCharacters(), (std::vector<int>{0, 3, 5}));
}

TEST_F(ProfileTest, ADamagedUnlockedListKeepsItsValidIdsStartingWithTheDefault) {
    struct Case {
        const char* stored;
        std::vector<int> read;
    };
    // Bad parts are dropped and the rest keep their order. "3.5" lacks the default, so 0 is put in
    // front; "5.0.2" moves its 0 to the front and reads {0, 5, 2}; the repeated 3 in "0.3.3"
    // counts once; 99999999999 does not fit an int and is skipped, while the 4 behind it survives.
    const Case cases[] = {
        {"0.3.x.5", {0, 3, 5}}, {"3.5", {0, 3, 5}},   {"", {0}},     {"0..3.", {0, 3}},
        {"0.3.3", {0, 3}},      {"5.0.2", {0, 5, 2}}, {"junk", {0}}, {"0.99999999999.4", {0, 4}},
    };
    for (const Case& c : cases) {
        Prefs::setString(Data::CHARACTER_UNLOCKED, c.stored);
        // A new capture for each case, so a warning from an earlier string cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(Data::getUnlockedCharacters(), c.read) << "stored '" << c.stored << "'";
        EXPECT_TRUE(log.has(LogLevel::Warning, "damaged")) << c.stored;
    }
    Prefs::setString(Data::CHARACTER_UNLOCKED, "0.3.x");
    // Appending to the stored text would give "0.3.x.7"; the expected "0.3.7" requires the
    // repaired list to be written out whole.
    Data::unlockCharacter(7); // written back clean, with the new id
    EXPECT_EQ(Prefs::getString(Data::CHARACTER_UNLOCKED), "0.3.7");
    LogCapture log;
    EXPECT_EQ(Data::getUnlockedCharacters(), (std::vector<int>{0, 3, 7}));
    EXPECT_FALSE(log.has(LogLevel::Warning));
}

TEST_F(ProfileTest, UpdateCoinsStoresBeforeItPublishes) {
    // Reads the store from inside the handler, so each entry in seen is the balance already stored
    // at the moment of that publish. The fallback of -1 would show a missing key.
    struct Label {
        std::vector<int> seen;
        void onCoinUpdate() { seen.push_back(Prefs::getInt(Data::COINS, -1)); }
    } label;
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Subscribe({&label, &Label::onCoinUpdate});
    // Set directly in the store, so the first entry in seen comes from the update below: 250 - 200
    // = 50.
    Prefs::setInt(Data::COINS, 250);
    Data::updateCoins(-200);
    EXPECT_EQ(label.seen, std::vector<int>{50});
    Data::updateCoins(0);   // still stores and publishes
    Data::updateCoins(-80); // no lower bound
    EXPECT_EQ(label.seen, (std::vector<int>{50, 50, -30}));
    EXPECT_EQ(Data::getCoins(), -30);

    // INT_MAX - 1 + 5 does not fit an int. The balance must stop at INT_MAX with a warning, not
    // wrap round to a negative number.
    Prefs::setInt(Data::COINS, INT_MAX - 1);
    LogCapture log;
    Data::updateCoins(5);
    EXPECT_EQ(Data::getCoins(), INT_MAX);
    EXPECT_TRUE(log.has(LogLevel::Warning, "int range"));
}

TEST_F(ProfileTest, StarsLiveUnderOneKeyPerLevel) {
    Data::saveStarNormal(4, 3);
    EXPECT_EQ(Prefs::getInt("star_normal4", -1), 3);
    // "star_normal4" is also the beginning of "star_normal40", so a save for level 4 must not be
    // visible at level 40.
    EXPECT_FALSE(Prefs::hasKey("star_normal40"));
    EXPECT_EQ(Data::getStarNormal(4), 3);
    EXPECT_EQ(Data::getStarNormal(40), 0);
    Data::saveStarNormal(12, 7); // no validation: whatever was stored is read
    EXPECT_EQ(Prefs::getInt("star_normal12", -1), 7);
    // The level is appended as plain decimal, sign included, with no range check.
    EXPECT_EQ(Data::starNormalKey(-1), "star_normal-1");
}

TEST_F(ProfileTest, SwitchesAndFlagsReadTheirStoredValuesByTheirOwnRule) {
    Data::saveMusicOn(false);
    EXPECT_EQ(Prefs::getInt(Data::MUSIC_ON, -1), 0);
    Data::saveSoundOn(true);
    EXPECT_EQ(Prefs::getInt(Data::SOUND_ON, -1), 1);
    // Exactly 1 is on for the switches; nonzero is true for the flags; only 0 for the share reward.
    for (int v : {2, -1, 0}) {
        // Writes the raw number, because the bool setters cannot store values such as 2 or -1.
        // With 2, the three switches read false, the two flags read true and the share reward
        // reads false.
        for (const char* key : {Data::MUSIC_ON, Data::SOUND_ON, Data::CONTROLL_LEFT, Data::USER_GUIDE_FINISH,
                                Data::LAST_PLAY_ENDLESS, Data::ADD_COIN_SHARE})
            Prefs::setInt(key, v);
        EXPECT_FALSE(Data::getMusicOn()) << v;
        EXPECT_FALSE(Data::getSoundOn()) << v;
        EXPECT_FALSE(Data::getControllLeft()) << v;
        EXPECT_EQ(Data::isUserGuideFinish(), v != 0) << v;
        EXPECT_EQ(Data::isLastPlayEndless(), v != 0) << v;
        EXPECT_EQ(Data::getAddCoinShare(), v == 0) << v;
    }
    // The loop ended with 0 stored, which reads as true, so the false below can only come from
    // this save.
    Data::saveAddCoinShare(true);
    EXPECT_FALSE(Data::getAddCoinShare());
}

TEST_F(ProfileTest, LevelsAreStoredAsGivenAndSurviveAReopen) {
    Data::unlockLevel(5);
    // The second call replaces 5 with 2. No maximum is kept, so a caller that must not lower the
    // progress has to compare first.
    Data::unlockLevel(2);
    EXPECT_EQ(Data::getUnlockedLevel(), 2);
    Data::saveLevelCurrent(-3);
    Data::unlockCharacter(6);
    Data::saveCharacterSelectPath("OneEndless");
    // Closing and reopening the same file makes the reads below depend on what was persisted, not
    // on what the open store held in memory.
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Data::getUnlockedLevel(), 2);
    EXPECT_EQ(Data::getLevelCurrent(), -3);
    EXPECT_EQ(Data::getUnlockedCharacters(), (std::vector<int>{0, 6}));
    EXPECT_EQ(Data::getCharacterSelectPath(), "OneEndless");
}

TEST(ProfileKeys, AreDistinctAndNoneLooksLikeAStarKey) {
    std::set<std::string_view> seen;
    for (std::string_view key : Data::allKeys()) {
        EXPECT_TRUE(seen.insert(key).second) << "key used twice: " << key;
        // Star keys are this prefix plus a level, so another key starting with it could coincide
        // with a level's key. rfind with position 0 matches only at the start, and a result of 0
        // means the key has the prefix.
        if (key != Data::STAR_NORMAL) {
            EXPECT_NE(key.rfind(Data::STAR_NORMAL, 0), 0u) << key;
        }
    }
    // Adding or removing a key in allKeys fails here until this count is changed too.
    EXPECT_EQ(seen.size(), 34u);
}

// A child adds 3 coins at a time and reports each balance after updateCoins returned; the parent
// kills it at a random moment. The reopened store must hold the last reported balance, or 3
// more when the kill fell between the store and the report.
TEST_F(ProfileTest, NoCoinIsLostWhenTheProcessIsKilledRightAfterUpdateCoins) {
    // The fixed seed repeats the same kill counts in every run; where exactly the signal lands
    // still depends on timing.
    std::mt19937 rng(7105);
    int trials = 0, inFlight = 0, reports = 0;
    for (int trial = 0; trial < 40; ++trial) {
        Prefs::close(); // the child opens the file itself; no store threads across fork()
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Ranges from 1 to 300. At least one report must arrive before the kill, or there would be
        // no balance to compare with.
        int killAfter = 1 + static_cast<int>(rng() % 300);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::setMinLevel(LogLevel::Error);
            // The child leaves only through _exit. A normal return would run the fixture's
            // destructor and delete the directory the parent still needs.
            if (!Prefs::open(file)) ::_exit(3);
            // Far more rounds than the largest killAfter, so the child should still be adding when
            // the signal comes; if it finished first, the WIFSIGNALED check would fail.
            for (int i = 0; i < 100000; ++i) {
                Data::updateCoins(3);
                int balance = Data::getCoins();
                if (::write(fds[1], &balance, sizeof balance) != sizeof balance) ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        int balance = 0, last = INT_MIN, got = 0;
        // Reading goes on after the kill to collect reports still waiting in the pipe; otherwise
        // last would lag behind the store. The loop ends when no write end is open, which is why
        // the parent closed its own copy first.
        while (::read(fds[0], &balance, sizeof balance) == sizeof balance) {
            last = balance;
            if (++got == killAfter) ::kill(pid, SIGKILL); // the child is mid-way through its next call
        }
        ::close(fds[0]);
        int status = 0;
        // The child must be gone before the parent reopens the store it was writing.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "trial " << trial;
        ASSERT_GE(got, killAfter);
        ASSERT_TRUE(Prefs::open(file));
        int stored = Data::getCoins();
        // All trials share one file, so the balance keeps growing. If the last report was 350,
        // then 350 and 353 pass, while 347 would mean that a reported update was lost.
        ASSERT_TRUE(stored == last || stored == last + 3)
            << "trial " << trial << ": stored " << stored << ", last reported " << last;
        inFlight += stored == last + 3;
        reports += got;
        ++trials;
    }
    EXPECT_EQ(trials, 40);
    // These counts are recorded without being checked, since the number of kills that land between
    // store and report is a matter of timing.
    RecordProperty("reports", reports);
    RecordProperty("killedBetweenStoreAndReport", inFlight);
}

TEST(UtilClock, ReadsLocalWallClockTimeSince1970) {
    // Fixed zones, so a wrong sign or unit in the offset cannot hide behind the machine's own zone.
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string before = saved ? saved : "";
    // In TZ strings a positive number means west of Greenwich, so the signs are reversed:
    // "IST-5:30" is 5.5 * 3600 = 19800 seconds ahead of UTC and "EST5" is 18000 behind. None of
    // the zones names a daylight-saving rule, so each offset holds all year.
    const struct {
        const char* tz;
        int64_t offset;
    } zones[] = {{"UTC0", 0}, {"IST-5:30", 19800}, {"EST5", -18000}, {"NZST-12", 43200}};
    for (const auto& z : zones) {
        setenv("TZ", z.tz, 1);
        tzset();
        int64_t expected = static_cast<int64_t>(std::time(nullptr)) + z.offset;
        EXPECT_EQ(Util::localOffsetSeconds(), z.offset) << z.tz;
        int64_t ms = Util::GetCurrentTimeInMills();
        int32_t sec = Util::GetCurrentTime();
        int32_t days = Util::GetCurrentTimeInDays();
        EXPECT_NEAR(static_cast<double>(sec), static_cast<double>(expected), 2.0) << z.tz;
        EXPECT_NEAR(static_cast<double>(ms) / 1000.0, static_cast<double>(sec), 2.0) << z.tz;
        // Days change at local midnight: 20:00 UTC is already the next day under "NZST-12".
        EXPECT_EQ(days, static_cast<int32_t>(expected / 86400)) << z.tz;
    }
    // A variable that was unset is removed again, because an empty TZ is not the same as none.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
