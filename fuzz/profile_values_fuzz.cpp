// Fuzzes the stored profile: a table of keys and values (the game's own keys and the stars of
// levels inside, around and far past the catalogue, each holding any int or a text) is put in the
// store, then a launch (launch count, daily reward due and collected), the level screen (first
// page, every button's stars and lock), a battle started from the character screen and a win of it
// (unlock, stars, the next level button) run as the screens run them. Afterwards every number the
// game read was in its range, and every level, star or counter key it wrote holds a value in range:
// no star key outside the catalogue, no unlocked level past the level count.
#include "battle/level/one_level_mode.h"
#include "core/data.h"
#include "core/stored_counter.h"
#include "engine/platform/prefs.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "fuzz_support.h"
#include "menus/level_select/level_select_controller.h"
#include "menus/menu_links.h"
#include "menus/start/start_controller.h"
#include "services/review_manger.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace flail;

namespace {

/// Reads the input front to back; past its end every read gives 0.
struct Bytes {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    bool more() const { return at < size; }
};

struct World {
    std::unique_ptr<Engine> engine;
    StartController* start = nullptr;
    int levels = 0;
};

World& world() {
    static World w = [] {
        World made;
        EngineConfig cfg;
        cfg.headless = true;
        made.engine = std::make_unique<Engine>(cfg);
        GameObject* go = GameObject::create("Start");
        go->setActive(false); // its controller's buttons are called directly, as the screen's are
        made.start = go->addComponent<StartController>();
        StartController::setDateSource([] { return LocalDate{2024, 3, 7}; });
        return made;
    }();
    return w;
}

/// The catalogue of `count` plain levels (read again only when the count changes).
void catalogue(World& w, int count) {
    if (w.levels == count) return;
    std::string text;
    for (int i = 0; i < count; ++i)
        text += R"({"aiConfig":[{"dr":1,"hp":60,"bs":1,"mi":1}],"playerConfig":{"dr":1,"hp":100,"bs":1},)"
                R"("mission_hp":30,"mission_time":)" +
                std::to_string(20 + i) + "}\n";
    OneLevelMode::loadFrom(text, "fuzz levels");
    w.levels = count;
}

/// An int a store edited by hand, damaged or written by another build might hold.
int32_t storedInt(Bytes& in, int count) {
    switch (in.byte() % 8) {
    case 0: return INT_MAX;
    case 1: return INT_MIN;
    case 2: return -1;
    case 3: return count;
    case 4: return count - 1;
    case 5: return count + 1;
    case 6: return static_cast<int32_t>(in.byte()) - 16;
    default: return in.int32();
    }
}

std::string key(Bytes& in, int count, std::set<int>& starLevels) {
    static const std::vector<std::string_view> keys = Data::allKeys();
    uint8_t pick = in.byte();
    if (pick % 2 == 0) {
        int level = pick % 4 == 0 ? static_cast<int>(in.byte()) - 4 : storedInt(in, count);
        starLevels.insert(level);
        return Data::starNormalKey(level);
    }
    return std::string(keys[(pick / 2) % keys.size()]);
}

constexpr int64_t MISSING = INT64_MIN, TEXT = INT64_MIN + 1;

/// What `k` holds: its int, or MISSING, or TEXT.
int64_t get(const std::string& k) {
    if (!Prefs::hasKey(k)) return MISSING;
    int a = Prefs::getInt(k, 0), b = Prefs::getInt(k, 1);
    return a == b ? a : TEXT;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    World& w = world();
    Bytes in{data, size};
    const int count = 1 + in.byte() % 48;
    catalogue(w, count);
    Prefs::deleteAll();
    StoredCounter::forgetWarnings();

    // The table, and the star keys a faulty reader or writer could reach from it.
    std::set<int> starLevels;
    for (int i = -2; i <= count + 2; ++i)
        starLevels.insert(i);
    for (int n = 0; n < 24 && in.more(); ++n) {
        std::string k = key(in, count, starLevels);
        if (in.byte() % 5 == 0) {
            Prefs::setString(k, std::string(1, static_cast<char>('0' + in.byte() % 10)));
        } else {
            int32_t v = storedInt(in, count);
            Prefs::setInt(k, v);
            if (k == Data::LEVEL_CURRENT || k == Data::LEVEL_UNLOCKED)
                for (int64_t near = int64_t{v} - 1; near <= int64_t{v} + 2; ++near)
                    if (near >= INT_MIN && near <= INT_MAX) starLevels.insert(static_cast<int>(near));
        }
    }
    std::map<std::string, int64_t> before;
    auto counted = [&] {
        std::vector<std::string> all = {Data::LEVEL_CURRENT, Data::LEVEL_UNLOCKED, Data::DAILY_REWARD_COUNT,
                                        Data::LAUNCH_COUNT};
        for (int l : starLevels)
            all.push_back(Data::starNormalKey(l));
        return all;
    };
    for (const std::string& k : counted())
        before[k] = get(k);

    LogCapture log;
    // A launch: the review manager counts it, the start screen offers and pays the daily reward.
    int launches = ReviewManger::countLaunch();
    fuzz::require(launches >= 1 && launches <= ReviewManger::MAX_LAUNCH_COUNT, "launch count out of range");
    if (w.start->checkReward()) w.start->collectReward();
    int rewards = StartController::rewardsCollected();
    fuzz::require(rewards >= 0 && rewards <= 5, "daily reward count out of range");

    // The level screen, then a battle from the character screen, won, and its next-level button.
    for (int round = 0; round < 2; ++round) {
        int unlocked = MenuLinks::unlockedLevel();
        fuzz::require(unlocked >= 0 && unlocked <= count, "unlocked level read out of range");
        int pages = (MenuLinks::levelCount() + LevelSelectController::levelsCountInPage - 1) /
                    LevelSelectController::levelsCountInPage;
        int page = LevelSelectController::firstPage(unlocked, pages);
        fuzz::require(page >= 0 && page < pages, "first page out of range");
        for (int l = 0; l < count; ++l) {
            int stars = MenuLinks::levelStar(l);
            fuzz::require(stars >= 0 && stars <= OneLevelMode::MAX_STARS, "stars read out of range");
        }
        if (in.byte() % 2)
            MenuLinks::saveLevelCurrent(MenuLinks::nextBattleLevel()); // the character screen
        else
            MenuLinks::saveLevelCurrent(static_cast<int>(in.byte()) % count); // a level button
        int level = OneLevelMode::getLevelCurrent();
        fuzz::require(level >= 0 && level < count, "current level read out of range");
        OneLevelMode::unlockAfterWin(level);
        OneLevelMode::saveLevelStart(level, 1 + in.byte() % 3);
        if (level < count - 1) OneLevelMode::saveLevelCurrent(level + 1); // the next-level button
    }
    fuzz::requireSafeLogLines(log);

    // What the game wrote is in range; what it left alone is the table's own.
    for (const std::string& k : counted()) {
        int64_t after = get(k);
        if (after == before[k]) continue;
        auto within = [&](int lo, int hi) { return after >= lo && after <= hi; };
        bool ok = true;
        if (k == Data::LEVEL_CURRENT)
            ok = within(0, count - 1);
        else if (k == Data::LEVEL_UNLOCKED)
            ok = within(0, count);
        else if (k == Data::DAILY_REWARD_COUNT)
            ok = within(0, 5);
        else if (k == Data::LAUNCH_COUNT)
            ok = within(1, ReviewManger::MAX_LAUNCH_COUNT);
        else { // a star key: only a level of the catalogue, 0 to 3 stars
            int level = std::stoi(k.substr(std::strlen(Data::STAR_NORMAL)));
            ok = level >= 0 && level < count && within(0, OneLevelMode::MAX_STARS);
        }
        fuzz::require(ok, "the game wrote " + k + " = " + (after == MISSING ? "(deleted)" : std::to_string(after)) + " with " +
                              std::to_string(count) + " levels");
    }
    return 0;
}
