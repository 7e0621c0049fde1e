// Store files that open but would not give back what is written to them: another text
// encoding, a key stored as bytes next to the text key, a newer file format SQLite only reads,
// extra schema objects. Each is moved aside with one error line, and its values under text keys
// are carried into a fresh store that then keeps what is written.
#include "engine/base/log.h"
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

const char* const TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

struct Untrusted {
    const char* name;
    void (*make)(const fs::path& file);
};

const Untrusted CASES[] = {
    {"UTF-16 text encoding",
     [](const fs::path& file) {
         run(file, std::string("PRAGMA encoding='UTF-16le';") + TABLE +
                       "INSERT INTO prefs VALUES('coins', 250), ('character_unlocked', '0.3.5');");
     }},
    {"a key stored as bytes shadows the text key",
     [](const fs::path& file) {
         run(file, std::string(TABLE) +
                       "INSERT INTO prefs VALUES(CAST('coins' AS BLOB), 10);"
                       "INSERT INTO prefs VALUES('coins', 250), ('character_unlocked', '0.3.5');");
     }},
    {"newer format that opens read-only",
     [](const fs::path& file) {
         run(file,
             std::string(TABLE) + "INSERT INTO prefs VALUES('coins', 250), ('character_unlocked', '0.3.5');");
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(18);
         bytes.put('\x03'); // write version: SQLite may read, but not write this file
     }},
    {"a trigger that rewrites what is stored",
     [](const fs::path& file) {
         run(file, std::string(TABLE) +
                       "INSERT INTO prefs VALUES('coins', 250), ('character_unlocked', '0.3.5');"
                       "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 0; END;");
     }},
};

TEST(PrefsUntrusted, FileIsMovedAsideAndItsTextKeyedValuesCarriedOver) {
    for (const Untrusted& untrusted : CASES) {
        SCOPED_TRACE(untrusted.name);
        Prefs::close();
        std::string pattern = (fs::temp_directory_path() / "flail-untrusted-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const fs::path dir = pattern, file = dir / "prefs.db";
        untrusted.make(file);
        ASSERT_FALSE(HasFailure());

        LogCapture log;
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "damaged"), 1);
        EXPECT_EQ(log.count(LogLevel::Error, "2 value(s)"), 1);
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            kept += entry.path().filename().string().find(".damaged-") != std::string::npos;
        EXPECT_GE(kept, 1);
        EXPECT_EQ(Prefs::getInt("coins", 50), 250) << "the text key's value, as the game last wrote it";
        EXPECT_EQ(Prefs::getString("character_unlocked"), "0.3.5");

        EXPECT_TRUE(Prefs::setInt("coins", 260));
        Prefs::close();
        log.clear();
        ASSERT_TRUE(Prefs::open(file));
        EXPECT_EQ(Prefs::getInt("coins", 50), 260);
        EXPECT_EQ(Prefs::getString("character_unlocked"), "0.3.5");
        EXPECT_TRUE(log.lines().empty());
        Prefs::close();
        fs::remove_all(dir);
    }
}

TEST(PrefsUntrusted, WritesMadeBeforeOpenWinOverCarriedValues) {
    Prefs::close();
    std::string pattern = (fs::temp_directory_path() / "flail-untrusted-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern, file = dir / "prefs.db";
    CASES[0].make(file);
    Prefs::setInt("coins", 999); // before open: newer than anything in the file
    LogCapture log;
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), 999);
    EXPECT_EQ(Prefs::getString("character_unlocked"), "0.3.5");
    Prefs::close();
    ASSERT_TRUE(Prefs::open(file));
    EXPECT_EQ(Prefs::getInt("coins"), 999);
    Prefs::close();
    fs::remove_all(dir);
}

} // namespace
