// Replacing a damaged store survives a kill at every step: a child process opens a store whose
// key column holds bytes beside text (542 coins under the text key) and ends itself right after
// step N of the swap; the next open must find the 542 and the kept copy, every time. Also the
// values of the other kind: converted when they can be, the default and one warning when not.
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_swap.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace flail;
namespace fs = std::filesystem;

namespace {

void run(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

const std::string TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

class PrefsSalvage : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::close();
        std::string pattern = (fs::temp_directory_path() / "flail-salvage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
    }
    void TearDown() override {
        Prefs::close();
        prefs_swap::setStepHook(nullptr);
        fs::remove_all(dir);
    }
    int entriesWith(const std::string& part) {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            n += entry.path().filename().string().find(part) != std::string::npos;
        return n;
    }
    fs::path dir;
    fs::path file;
};

int g_killAt = 0;

TEST_F(PrefsSalvage, AKillAtEveryStepOfTheSwapLosesNothing) {
    for (int step = 1; step <= prefs_swap::STEP_COUNT; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        fs::remove_all(dir);
        fs::create_directories(dir);
        run(file, TABLE + "INSERT INTO prefs VALUES(CAST('coins' AS BLOB), 97);"
                          "INSERT INTO prefs VALUES('coins', 542), ('character_unlocked', '0.3');");
        g_killAt = step;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prefs_swap::setStepHook([](prefs_swap::Step reached) {
                if (static_cast<int>(reached) == g_killAt) ::_exit(0); // no clean-up: as a kill
            });
            Prefs::open(file);
            ::_exit(3); // the step never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child reached the step";

        LogCapture log;
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("coins", 50), 542);
        EXPECT_EQ(Prefs::getString("character_unlocked"), "0.3");
        EXPECT_EQ(entriesWith(".salvag"), 0) << "nothing half done is left";
        EXPECT_GE(entriesWith(".damaged-"), 1) << "the old file is kept";
        // Until the swap is done the relaunch finishes or redoes it and says so in one line.
        const bool swapped = step == static_cast<int>(prefs_swap::Step::Swapped);
        EXPECT_EQ(log.count(LogLevel::Error), swapped ? 0 : 1);
        Prefs::close();
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("coins", 50), 542);
        Prefs::close();
    }
}

TEST_F(PrefsSalvage, AKeyStoredAsBytesIsCarriedOverWhenNoTextKeyHasItsName) {
    run(file, TABLE + "INSERT INTO prefs VALUES(CAST('coins' AS BLOB), 65), ('music', 0);");
    LogCapture log;
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins", 50), 65);
    EXPECT_EQ(Prefs::getInt("music", 1), 0);
    EXPECT_EQ(log.count(LogLevel::Error, "2 value(s)"), 1);
}

TEST_F(PrefsSalvage, ValuesOfTheOtherKindAreConvertedWhenTheyCanBe) {
    struct Case {
        const char* stored; // SQL literal under 'k'
        int asInt;          // getInt("k", -1)
        const char* asText; // getString("k", "def")
    };
    const Case cases[] = {
        {"'900'", 900, "900"}, {"'-12'", -12, "-12"},  {"'abc'", -1, "abc"},
        {"''", -1, ""},        {"' 900'", -1, " 900"}, {"'99999999999'", -1, "99999999999"},
        {"7", 7, "7"},
    };
    run(file, TABLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::close();
        run(file, std::string("INSERT OR REPLACE INTO prefs VALUES('k', ") + c.stored + ");");
        LogCapture log;
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("k", -1), c.asInt);
        EXPECT_EQ(Prefs::getString("k", "def"), c.asText);
        EXPECT_EQ(Prefs::getInt("k", -1), c.asInt);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one line for the key, not one a read";
    }
}

} // namespace
