// The settings store's contracts: values survive reopening, a killed writer loses no write that
// returned, a damaged file is kept aside and the store starts empty, and an unopenable path or a
// failing disk leaves the game running on the values in memory.
#include "engine/base/log.h"
#include "engine/platform/disk_shim.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

using namespace flail;
namespace fs = std::filesystem;

namespace {

// mkdtemp overwrites the X's in place, so the pattern has to be a mutable string. A failure is
// recorded with EXPECT, because ASSERT cannot be used in a function that returns a value, and the
// caller then gets an empty path.
fs::path makeTempDir(const char* tag) {
    std::string pattern = (fs::temp_directory_path() / (std::string("flail-") + tag + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? fs::path(made) : fs::path();
}

// Binary mode keeps every byte as it is, which the comparisons of damaged files rely on. A file
// that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Takes one draw from the generator per byte, so the size also decides where the sequence
// continues. The kill test's replay depends on that.
std::string randomBytes(std::mt19937& rng, size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xFF);
    return bytes;
}

std::vector<fs::path> filesWith(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    // Directory order is unspecified. Sorting puts a name before the longer names that begin with
    // it, so a kept database comes before its own -wal and -shm, and callers can take the first
    // entry as the database.
    std::sort(found.begin(), found.end());
    return found;
}

// Prefs is static, so the store is closed on both sides of a test: before, to drop what an earlier
// test left in memory, and after, so that no file is in use when the directory goes. The disk shim
// is not installed here; a test that needs it does so itself.
class PrefsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::close();
        dir = makeTempDir("prefs");
        file = dir / "prefs.db";
    }
    void TearDown() override {
        Prefs::close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    fs::path file;
};

TEST_F(PrefsStore, ValuesSurviveCloseAndReopen) {
    // The length is given because the constructor would otherwise stop at the NUL and keep just
    // "a".
    const std::string nul("a\0b", 3);
    // Larger than SQLite's biggest page of 65536 bytes, so the value has to span several pages.
    const std::string longText(100000, 'x');
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_TRUE(Prefs::setInt("coins", 250));
    EXPECT_TRUE(Prefs::setInt("min", INT_MIN));
    EXPECT_TRUE(Prefs::setInt("max", INT_MAX));
    EXPECT_TRUE(Prefs::setString("character_unlocked", "0.3.5"));
    EXPECT_TRUE(Prefs::setString("empty", ""));
    // Pasted into a statement, this key would end the literal and drop the table; it comes back
    // whole if it is handled as data.
    EXPECT_TRUE(Prefs::setString("it's'); DROP TABLE prefs;--", "quoted \"value\""));
    EXPECT_TRUE(Prefs::setString(nul, nul));
    EXPECT_TRUE(Prefs::setString("", "empty key"));
    EXPECT_TRUE(Prefs::setString("long", longText));
    EXPECT_TRUE(Prefs::setInt("gone", 1));
    EXPECT_TRUE(Prefs::deleteKey("gone"));
    Prefs::close();
    EXPECT_FALSE(Prefs::hasKey("coins")) << "close() clears memory, so the reopen below reads the file";

    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins", 50), 250);
    EXPECT_EQ(Prefs::getInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::getInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::getString("character_unlocked", "0"), "0.3.5");
    EXPECT_TRUE(Prefs::hasKey("empty"));
    // An empty text is a stored value, so the default must not replace it.
    EXPECT_EQ(Prefs::getString("empty", "default"), "");
    EXPECT_EQ(Prefs::getString("it's'); DROP TABLE prefs;--"), "quoted \"value\"");
    EXPECT_EQ(Prefs::getString(nul), nul);
    EXPECT_EQ(Prefs::getString(""), "empty key");
    // Compared with == inside EXPECT_TRUE so that a failure does not print 100000 characters
    // twice.
    EXPECT_TRUE(Prefs::getString("long") == longText);
    EXPECT_FALSE(Prefs::hasKey("gone"));

    EXPECT_TRUE(Prefs::deleteAll());
    // Reopening shows that the deletion reached the file and did not just clear memory.
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_FALSE(Prefs::hasKey("coins"));
    EXPECT_EQ(Prefs::getInt("coins", 50), 50);
}

TEST_F(PrefsStore, LastWriteDecidesTheKind) {
    ASSERT_TRUE(Prefs::open(file));
    Prefs::setInt("k", 7);
    EXPECT_FALSE(Prefs::holdsText("k"));
    Prefs::setString("k", "7");
    EXPECT_TRUE(Prefs::holdsText("k"));
    EXPECT_EQ(Prefs::getString("k"), "7");
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_TRUE(Prefs::holdsText("k")) << "the text \"7\" must come back as a text, not an int";
    EXPECT_EQ(Prefs::getString("k"), "7");
}

TEST_F(PrefsStore, AReservedKeyStaysMissingUntilItsFirstWrite) {
    ASSERT_TRUE(Prefs::open(file));
    Prefs::setInt("kept", 3);
    // Covers a key that was never written, one that already has a value, and one that is first
    // written after a later reserve.
    for (const char* key : {"a_key_longer_than_a_short_string", "kept", "text"})
        Prefs::reserve(key);
    EXPECT_FALSE(Prefs::hasKey("a_key_longer_than_a_short_string"));
    EXPECT_EQ(Prefs::getInt("a_key_longer_than_a_short_string", 50), 50);
    EXPECT_EQ(Prefs::getInt("kept"), 3) << "reserving a stored key leaves its value";
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_FALSE(Prefs::hasKey("a_key_longer_than_a_short_string")) << "nothing reserved reaches the file";
    // Reserved again because close() cleared memory; the writes below then fill a reserved key
    // with each kind of value.
    Prefs::reserve("a_key_longer_than_a_short_string");
    Prefs::reserve("text");
    EXPECT_TRUE(Prefs::setInt("a_key_longer_than_a_short_string", 7));
    EXPECT_TRUE(Prefs::setString("text", "seven"));
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("a_key_longer_than_a_short_string"), 7);
    EXPECT_EQ(Prefs::getString("text"), "seven");
    EXPECT_EQ(Prefs::getInt("kept"), 3);
}

TEST_F(PrefsStore, WritesBeforeOpenLiveInMemoryAndAreStoredByOpen) {
    ASSERT_TRUE(Prefs::open(file));
    Prefs::setInt("coins", 10);
    Prefs::setInt("level", 4);
    Prefs::setInt("stale", 1);
    // The file now holds coins 10, level 4 and stale 1, the values that the changes made while
    // closed have to be merged with.
    Prefs::close();

    EXPECT_FALSE(Prefs::isOpen());
    // False means "not in a file yet", not "refused": the read below already gives 99.
    EXPECT_FALSE(Prefs::setInt("coins", 99)); // memory only for now
    EXPECT_FALSE(Prefs::deleteKey("stale"));
    EXPECT_EQ(Prefs::getInt("coins"), 99);
    // One owed write and one owed deletion. A deletion has to be remembered as well, or open()
    // would bring stale back from the file.
    EXPECT_EQ(Prefs::pendingCount(), 2u);
    // What is owed wins over the file, so coins becomes 99 and stale goes, while level was not
    // touched in memory and is read as 4.
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::pendingCount(), 0u);
    EXPECT_EQ(Prefs::getInt("coins"), 99);
    EXPECT_EQ(Prefs::getInt("level"), 4);
    EXPECT_FALSE(Prefs::hasKey("stale"));
    // The second reopen starts from empty memory, so it shows that the merged values were stored.
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), 99);
    EXPECT_FALSE(Prefs::hasKey("stale"));
}

// One write of the child's deterministic sequence.
struct Write {
    std::string key;
    std::variant<int, std::string> value;
};

// Every choice comes from rng, so the same seed gives the same writes in the child and in the
// parent's replay. Adding, removing or reordering a draw is fine as long as both sides keep using
// this function.
Write nextWrite(std::mt19937& rng) {
    Write w;
    if (rng() % 2)
        w.key = "key" + std::to_string(rng() % 24); // often overwritten, sometimes with the other kind
    else
        w.key = randomBytes(rng, 1 + rng() % 24); // any bytes: quotes, NUL, invalid UTF-8
    if (rng() % 2)
        w.value = static_cast<int>(rng());
    else
        w.value = randomBytes(rng, rng() % 300);
    return w;
}

// Runs in the forked child and sends a write's index once the call has returned, so each index the
// parent reads stands for a write that must survive. Exit code 3 on a broken pipe fails the
// parent's check for death by SIGKILL.
[[noreturn]] void childWriter(const fs::path& file, unsigned seed, int ackFd) {
    std::mt19937 rng(seed);
    Prefs::open(file);
    for (int i = 0; i < 64; ++i) {
        Write w = nextWrite(rng);
        if (auto* n = std::get_if<int>(&w.value))
            Prefs::setInt(w.key, *n);
        else
            Prefs::setString(w.key, std::get<std::string>(w.value));
        if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(3); // "the write returned"
    }
    for (;;)
        ::pause(); // the parent always kills us
}

std::variant<int, std::string, std::monostate> stored(const std::string& key) {
    // Asked first, because getInt on a missing key returns a default that would look like a stored
    // value.
    if (!Prefs::hasKey(key)) return std::monostate{};
    if (Prefs::holdsText(key)) return Prefs::getString(key);
    return Prefs::getInt(key);
}

TEST_F(PrefsStore, KilledWriterLosesNoWriteThatReturned) {
    // The fixed seed repeats the same writes and kill points from run to run; how far the child
    // gets before the signal lands still varies.
    std::mt19937 rng(20240307);
    // Carried over all trials, which share one file, so each reopen also checks what earlier
    // children wrote.
    std::map<std::string, std::variant<int, std::string>> expected;
    int kills = 0, returnedWrites = 0, inFlightSeen = 0;
    for (int trial = 0; trial < 200; ++trial) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto seed = static_cast<unsigned>(rng());
        const int killAfter = 1 + static_cast<int>(rng() % 8);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            childWriter(file, seed, fds[1]);
        }
        ::close(fds[1]);
        int acked = 0, index = 0;
        // The parent has closed its own write end, otherwise this read would not see the end of
        // the pipe when the child dies. Reading goes on after the kill, since the child may have
        // sent more indexes by then: with killAfter 3, acked can end at 4 or more, and those
        // writes count as returned too.
        while (::read(fds[0], &index, sizeof index) == sizeof index) {
            ASSERT_EQ(index, acked);
            if (++acked == killAfter) ::kill(pid, SIGKILL); // right after the write returned
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Tells a kill from an exit, so a child that ended by itself cannot pass as a killed one.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "trial " << trial;
        ++kills;
        returnedWrites += acked;

        // Replay the child's sequence: writes 0..acked-1 returned; write `acked` may or may not
        // have been committed when the kill came.
        std::mt19937 replay(seed);
        for (int i = 0; i < acked; ++i) {
            Write w = nextWrite(replay);
            expected[w.key] = w.value;
        }
        Write inFlight = nextWrite(replay);

        LogCapture log;
        ASSERT_TRUE(Prefs::open(file));
        for (const auto& [key, value] : expected) {
            auto actual = stored(key);
            // Kind and value must both agree: the int 7 does not match the text "7". A plain == is
            // not possible, as actual has a third alternative for a missing key.
            bool matches = std::visit(
                [&](const auto& want) {
                    using W = std::decay_t<decltype(want)>;
                    return std::holds_alternative<W>(actual) && std::get<W>(actual) == want;
                },
                value);
            // The unfinished write may have overwritten a key that already had a value, so the old
            // and the new value are both accepted here, for this key alone.
            if (!matches && key == inFlight.key) {
                matches = std::visit(
                    [&](const auto& want) {
                        using W = std::decay_t<decltype(want)>;
                        return std::holds_alternative<W>(actual) && std::get<W>(actual) == want;
                    },
                    inFlight.value);
                if (matches) {
                    // From now on the new value is the one later trials must find. The key is
                    // already in the map, so assigning does not disturb the loop over it.
                    expected[key] = inFlight.value;
                    ++inFlightSeen;
                }
            }
            ASSERT_TRUE(matches) << "trial " << trial << ": a returned write was lost";
        }
        // The unfinished write may also have made a new key, which the loop above does not visit.
        // If it is there it joins the expected values; if not, nothing was promised.
        if (!expected.count(inFlight.key) && Prefs::hasKey(inFlight.key)) {
            expected[inFlight.key] = inFlight.value;
            ++inFlightSeen;
        }
        EXPECT_FALSE(log.has(LogLevel::Error)) << "trial " << trial;
        EXPECT_FALSE(log.has(LogLevel::Warning)) << "trial " << trial;
        // The next fork must not happen with the store open, because an SQLite connection may not
        // be carried into a child process.
        Prefs::close();
    }
    EXPECT_EQ(kills, 200);
    std::printf(
        "[ figures  ] %d kills, %d returned writes checked, 0 lost, %d in-flight writes found committed\n",
        kills, returnedWrites, inFlightSeen);
}

// One way to spoil a store: make leaves a damaged file at the given path, starting from an empty
// directory, and name labels the failures of that case.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file, std::mt19937& rng);
};

void makeStoreWithValues(const fs::path& file) {
    // A failed ASSERT leaves just this helper, not the test that called it, which is why the test
    // checks HasFailure after make.
    ASSERT_TRUE(Prefs::open(file));
    for (int i = 0; i < 200; ++i)
        Prefs::setString("key" + std::to_string(i), std::string(50, 'v'));
    Prefs::close();
}

const Damage DAMAGES[] = {
    {"random bytes",
     [](const fs::path& file, std::mt19937& rng) { writeBytes(file, randomBytes(rng, 16384)); }},
    {"pages scribbled after a valid header",
     [](const fs::path& file, std::mt19937& rng) {
         makeStoreWithValues(file);
         std::string bytes = readBytes(file);
         // The 200 values alone are 10000 bytes, so the file must be larger than one 4096-byte
         // page.
         ASSERT_GT(bytes.size(), 4096u);
         // SQLite's file header is the first 100 bytes. Keeping it lets the file still look like a
         // database: of 16384 bytes, 16284 become noise.
         std::string noise = randomBytes(rng, bytes.size() - 100);
         bytes.replace(100, noise.size(), noise);
         writeBytes(file, bytes);
     }},
    {"a schema whose text SQLite quotes back with raw control bytes",
     [](const fs::path& file, std::mt19937&) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // writable_schema lets the UPDATE replace the stored table definition with text that does
         // not parse. char(27) is the byte 0x1B, which lies below the 0x20 that the test demands
         // of each logged character.
         ASSERT_EQ(
             sqlite3_exec(db,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                          "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(key ' || char(27) || '[31m, "
                          "value)' WHERE name = 'prefs';",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_close(db);
     }},
    {"keys out of order, which a quick check does not see (a key's lookup misses it)",
     [](const fs::path& file, std::mt19937&) {
         ASSERT_TRUE(Prefs::open(file));
         ASSERT_TRUE(Prefs::setInt("coins", 1));
         ASSERT_TRUE(Prefs::setInt("music", 250));
         Prefs::close();
         std::string bytes = readBytes(file);
         // Both offsets are found before either is replaced, since after the first swap the bytes
         // hold "music" twice. The names have the same length, so nothing else in the page moves
         // and just the key order is wrong.
         size_t coins = bytes.find("coins"), music = bytes.find("music");
         ASSERT_NE(coins, std::string::npos);
         ASSERT_NE(music, std::string::npos);
         bytes.replace(coins, 5, "music");
         bytes.replace(music, 5, "coins");
         writeBytes(file, bytes);
     }},
    {"a database of another layout",
     [](const fs::path& file, std::mt19937&) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // An intact database, but its table has columns a and b where the store needs key and
         // value.
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

TEST_F(PrefsStore, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    std::mt19937 rng(7);
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage.make(file, rng);
        // Stops here if make failed, as the rest would otherwise test a file that was not damaged
        // as intended.
        ASSERT_FALSE(HasFailure());
        writeBytes(fs::path(file.string() + "-wal"), "not a journal either");
        // Read before open() moves the file, to compare with the kept copy.
        const std::string damagedBytes = readBytes(file);

        LogCapture log;
        // open() succeeds in spite of the damage, because a new empty store takes the old one's
        // place.
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(log.count(LogLevel::Error, "damaged"), 1);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        for (const auto& line : log.lines())
            for (char c : line.text)
                EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control byte in: " << line.text;
        auto kept = filesWith(dir, ".damaged-");
        ASSERT_GE(kept.size(), 2u); // the file, its -wal, and the -shm SQLite made while looking
        // The list is sorted, so the first entry is the database itself, and its journal must be
        // kept under the same name plus "-wal".
        EXPECT_TRUE(readBytes(kept[0]) == damagedBytes);
        EXPECT_EQ(readBytes(kept[0].string() + "-wal"), "not a journal either");
        EXPECT_FALSE(Prefs::hasKey("key1"));

        EXPECT_TRUE(Prefs::setInt("coins", 5));
        Prefs::close();
        // Cleared so that the reopen is judged alone: the new store must hold the value and log
        // nothing, not even the old damage again.
        log.clear();
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("coins"), 5);
        EXPECT_TRUE(log.lines().empty());
        Prefs::close();
    }
}

TEST_F(PrefsStore, UnopenablePathKeepsTheGameGoingOnMemory) {
    // Root ignores permission bits, so the unwritable folder is simulated by a path whose
    // "folder" is a regular file: no open, create or rename can succeed under it.
    const fs::path blocker = dir / "not-a-folder";
    writeBytes(blocker, "x");
    LogCapture log;
    EXPECT_FALSE(Prefs::open(blocker / "prefs.db"));
    EXPECT_EQ(log.count(LogLevel::Error, "memory only"), 1);
    EXPECT_FALSE(Prefs::isOpen());
    // The write reports that no file has it, but the value is kept and the reads below find it.
    EXPECT_FALSE(Prefs::setInt("coins", 75));
    Prefs::setString("name", "zed");
    EXPECT_EQ(Prefs::getInt("coins", 50), 75);
    EXPECT_EQ(Prefs::getString("name"), "zed");
    EXPECT_FALSE(Prefs::checkpoint());
    // Drops the line from the failed open, so the count below covers close() alone.
    log.clear();
    Prefs::close();
    EXPECT_EQ(log.count(LogLevel::Error, "lost"), 1) << "values that never reached a file are reported";
}

using FullDisk = flail::testing::DiskShim;

TEST_F(PrefsStore, FullDiskKeepsValuesInMemoryAndStoresThemWhenSpaceReturns) {
    FullDisk::install(dir);
    ASSERT_TRUE(Prefs::open(file));
    ASSERT_TRUE(Prefs::setInt("coins", 50));

    FullDisk::full = true;
    LogCapture log;
    EXPECT_FALSE(Prefs::setInt("coins", 70));
    EXPECT_FALSE(Prefs::setString("name", "zed"));
    // It replaces the two owed writes before it, and 80 comes after it. The order has to be kept:
    // with the deletion stored last, coins would be gone from the file as well.
    EXPECT_FALSE(Prefs::deleteAll()); // fails too; the store owes it to the file now
    EXPECT_FALSE(Prefs::setInt("coins", 80));
    EXPECT_EQ(Prefs::getInt("coins"), 80) << "reads keep working from memory";
    EXPECT_FALSE(Prefs::hasKey("name"));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "one line for the whole run of failures";
    EXPECT_FALSE(Prefs::checkpoint());

    FullDisk::full = false;
    // One successful write also stores everything owed before it, so nothing is pending
    // afterwards.
    EXPECT_TRUE(Prefs::setInt("level", 3));
    EXPECT_EQ(Prefs::pendingCount(), 0u);
    EXPECT_TRUE(log.has(LogLevel::Info, "works again"));

    FullDisk::full = true;
    Prefs::setInt("coins", 99); // never reaches the file: close() reports it lost
    log.clear();
    Prefs::close();
    EXPECT_EQ(log.count(LogLevel::Error, "lost"), 1);
    // The disk was last set to full, so the shim has to go before the file is opened again. The
    // file still has 80, as 99 was not stored.
    FullDisk::remove();

    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), 80);
    EXPECT_EQ(Prefs::getInt("level"), 3);
    EXPECT_FALSE(Prefs::hasKey("name")) << "the owed deleteAll reached the file";
}

TEST_F(PrefsStore, JournalIsMovedIntoTheFileInTheBackgroundAndAtCheckpoint) {
    ASSERT_TRUE(Prefs::open(file));
    // The baseline for the growth check. The loop writes 2000 values of 100 bytes, 200000 in all,
    // so growth of 100000 needs about half of them moved.
    const uintmax_t emptySize = fs::file_size(file);
    for (int i = 0; i < 2000; ++i)
        Prefs::setString("key" + std::to_string(i), std::string(100, 'v'));
    // No checkpoint() call yet: only the background checkpointer can grow the database file.
    bool grew = false;
    // Waits up to 500 times 10 ms, about 5 seconds, and stops as soon as the file has grown.
    for (int wait = 0; wait < 500 && !grew; ++wait) {
        grew = fs::file_size(file) > emptySize + 100000;
        if (!grew) ::usleep(10000);
    }
    EXPECT_TRUE(grew) << "the background checkpoint never ran";

    const fs::path wal = file.string() + "-wal";
    // The background work moves pages but leaves the journal file with its size, so the zero below
    // is checkpoint()'s doing.
    EXPECT_GT(fs::file_size(wal), 0u);
    EXPECT_TRUE(Prefs::checkpoint());
    EXPECT_EQ(fs::file_size(wal), 0u) << "checkpoint() empties the journal";
    EXPECT_EQ(Prefs::getString("key1999"), std::string(100, 'v'));
}

} // namespace
