// The profile over Prefs, and the reading of the unlocked-character list.
#include "core/data.h"

#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace flail {
namespace {

// Answers profile questions by reading Prefs and records changes by writing to it, passing a
// default on each read so that a fresh profile needs no setup. Most items map to one key, while
// the unlocked characters are a text that readUnlocked parses and unlockCharacter extends or
// rebuilds. Nothing is cached between calls, so getters follow whatever the store holds.
// updateCoins also announces its change on the event bus, after the store has it.
std::string defaultUnlocked() {
    return std::to_string(Data::DEFAULT_CHARACTER_ID);
}

/// One piece of the list as an int: optional sign and decimal digits, surrounding blanks allowed.
bool parseId(std::string_view piece, int& out) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
        piece.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first: "+5"
    // reads as 5.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return false;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // Both tests are needed: a number beyond the int range sets ec, while "3x" parses as 3 without
    // error and is refused only because end stops before the x.
    return ec == std::errc() && end == piece.data() + piece.size();
}

struct UnlockedList {
    std::vector<int> ids;
    bool damaged = false;
};

/// Reads the stored text. A damaged one (a piece that is no number, an empty piece, a repeated
/// id, or a list not starting with the default id) keeps its valid ids in order, without
/// repeats, with the default id moved or put first.
UnlockedList readUnlocked(const std::string& text) {
    UnlockedList list;
    size_t start = 0;
    // Runs once per piece, including the one after the last dot. "0.3." therefore yields "0", "3"
    // and an empty piece, which marks the list damaged, and an empty text is a single empty piece.
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view piece(text.data() + start, (dot == std::string::npos ? text.size() : dot) - start);
        int id = 0;
        if (!parseId(piece, id))
            list.damaged = true;
        else if (std::find(list.ids.begin(), list.ids.end(), id) != list.ids.end())
            list.damaged = true;
        else
            list.ids.push_back(id);
        // Tested only after the piece is handled, since the last piece has no dot behind it.
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Also covers a text with no valid id, so the returned list is never empty. For "3.0.3" the
    // loop leaves 3, 0; the 0 is erased and put back in front, giving 0, 3.
    if (list.ids.empty() || list.ids.front() != Data::DEFAULT_CHARACTER_ID) {
        list.damaged = true;
        std::erase(list.ids, Data::DEFAULT_CHARACTER_ID);
        list.ids.insert(list.ids.begin(), Data::DEFAULT_CHARACTER_ID);
    }
    return list;
}

std::string joinIds(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) {
        if (!out.empty()) out += '.';
        out += std::to_string(id);
    }
    return out;
}

// Quotes at most 80 characters, so a long damaged text cannot flood the log.
void warnDamaged(const std::string& text) {
    Log::warning("profile: the unlocked-character list '" + text.substr(0, 80) +
                 "' is damaged; its valid ids are kept, starting with the default character");
}

// Serves the switches that start on: a missing key counts as 1. getReduceMotion starts off, so it
// makes its own test with default 0.
bool exactlyOne(const char* key) {
    return Prefs::getInt(key, 1) == 1;
}

} // namespace

// The list is kept by hand, so a key added to the header must be added here too. The views point
// at string literals and stay valid after the call.
std::vector<std::string_view> Data::allKeys() {
    return {COINS,
            CHARACTER_UNLOCKED,
            CHARACTER_PLAYER_1,
            LEVEL_CURRENT,
            LEVEL_UNLOCKED,
            STAR_NORMAL,
            MUSIC_ON,
            SOUND_ON,
            CONTROLL_LEFT,
            REDUCE_MOTION,
            ENDLESS_BEST,
            CHANNEL,
            CHARACTER_SELECT_PATH,
            ADD_COIN_SHARE,
            USER_GUIDE_FINISH,
            LAST_PLAY_ENDLESS,
            CHARACTER_PLAYER_2,
            LEVEL_CURRENT_AI_GAINT,
            LEVEL_UNLOCKED_AI_GAINT,
            LEVEL_CURRENT_PLAYER_GAINT,
            LEVEL_UNLOCKED_PLAYER_GAINT,
            CHARACTER_SELECT_1,
            LAST_GAINT_MODE,
            AI_GAINT_MODE_STATUS,
            PLAYER_GAINT_MODE_STATUS,
            STAR_AI_GAINT,
            STAR_PLAYER_GAINT,
            DAILY_REWARD_DATE,
            DAILY_REWARD_COUNT,
            CLIENT_VERSION,
            LAUNCH_COUNT,
            RATED,
            SUSPEND_FLAG,
            REWARDED_VIDEO_COUNT};
}

int Data::getCoins() {
    return Prefs::getInt(COINS, DEFAULT_COINS);
}

void Data::updateCoins(int coins) {
    // Added in 64 bits because two ints can overflow an int. A balance of 2147483000 plus 1000
    // gives 2147484000, which is then stored as 2147483647.
    int64_t sum = static_cast<int64_t>(getCoins()) + coins;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
        Log::warning("profile: coin balance " + std::to_string(sum) + " is beyond the int range; clamped");
        sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    Prefs::setInt(COINS, static_cast<int>(sum)); // committed before the listeners read it
    // Publish is synchronous, so the handlers have run by the time updateCoins returns.
    EventService::Instance().GetEvent<MessageImp::COIN_UPDATED>().Publish();
}

std::vector<int> Data::getUnlockedCharacters() {
    std::string text = Prefs::getString(CHARACTER_UNLOCKED, defaultUnlocked());
    UnlockedList list = readUnlocked(text);
    // Reading does not repair the store, so the warning repeats on each call until unlockCharacter
    // adds a new id and rewrites the text.
    if (list.damaged) warnDamaged(text);
    return list.ids;
}

void Data::unlockCharacter(int id) {
    std::vector<int> ids = getUnlockedCharacters();
    // Returns before any write, so asking for an id already owned leaves even a damaged text as it
    // was.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    std::string text = Prefs::getString(CHARACTER_UNLOCKED, defaultUnlocked());
    // A sound list grows by one piece; a damaged one is written back as its valid ids plus `id`.
    if (readUnlocked(text).damaged) text = joinIds(ids);
    // "0.3" plus id 5 becomes "0.3.5". A damaged "3.x" is first rebuilt as "0.3" and ends up the
    // same.
    Prefs::setString(CHARACTER_UNLOCKED, text + "." + std::to_string(id));
}

int Data::getCharacterPlayer1() {
    return Prefs::getInt(CHARACTER_PLAYER_1, DEFAULT_CHARACTER_ID);
}
void Data::saveCharacterPlayer1(int id) {
    Prefs::setInt(CHARACTER_PLAYER_1, id);
}

int Data::getLevelCurrent() {
    return Prefs::getInt(LEVEL_CURRENT, 0);
}
void Data::saveLevelCurrent(int level) {
    Prefs::setInt(LEVEL_CURRENT, level);
}
int Data::getUnlockedLevel() {
    return Prefs::getInt(LEVEL_UNLOCKED, 0);
}
void Data::unlockLevel(int index) {
    Prefs::setInt(LEVEL_UNLOCKED, index);
}

std::string Data::starNormalKey(int level) {
    return std::string(STAR_NORMAL) + std::to_string(level);
}
int Data::getStarNormal(int level) {
    return Prefs::getInt(starNormalKey(level), 0);
}
// Overwrites without comparing, so a caller that wants to keep the best result must check
// getStarNormal first.
void Data::saveStarNormal(int level, int star) {
    Prefs::setInt(starNormalKey(level), star);
}

bool Data::getMusicOn() {
    return exactlyOne(MUSIC_ON);
}
void Data::saveMusicOn(bool on) {
    Prefs::setInt(MUSIC_ON, on ? 1 : 0);
}
bool Data::getSoundOn() {
    return exactlyOne(SOUND_ON);
}
void Data::saveSoundOn(bool on) {
    Prefs::setInt(SOUND_ON, on ? 1 : 0);
}
bool Data::getReduceMotion() {
    return Prefs::getInt(REDUCE_MOTION, 0) == 1;
}
void Data::saveReduceMotion(bool reduce) {
    Prefs::setInt(REDUCE_MOTION, reduce ? 1 : 0);
}
// The list has to match what a fight writes; a further key stored during a fight belongs here as
// well.
void Data::reserveFightKeys() {
    for (const char* key : {COINS, ENDLESS_BEST, REWARDED_VIDEO_COUNT})
        Prefs::reserve(key);
}
int Data::getEndlessBest() {
    return std::max(0, Prefs::getInt(ENDLESS_BEST, 0));
}
bool Data::offerEndlessBest(int kills) {
    // A tie is no new record and writes nothing. As the record reads as at least 0, a run without
    // kills never counts.
    if (kills <= getEndlessBest()) return false;
    Prefs::setInt(ENDLESS_BEST, kills);
    return true;
}
bool Data::getControllLeft() {
    return exactlyOne(CONTROLL_LEFT);
}
void Data::saveControllLeft(bool left) {
    Prefs::setInt(CONTROLL_LEFT, left ? 1 : 0);
}

bool Data::isUserGuideFinish() {
    return Prefs::getInt(USER_GUIDE_FINISH, 0) != 0;
}
void Data::setUserGuideFinish() {
    Prefs::setInt(USER_GUIDE_FINISH, 1);
}
bool Data::isLastPlayEndless() {
    return Prefs::getInt(LAST_PLAY_ENDLESS, 0) != 0;
}
void Data::setLastPlayEndless(bool endless) {
    Prefs::setInt(LAST_PLAY_ENDLESS, endless ? 1 : 0);
}

std::string Data::getCharacterSelectPath() {
    return Prefs::getString(CHARACTER_SELECT_PATH, "");
}
void Data::saveCharacterSelectPath(const std::string& scene) {
    Prefs::setString(CHARACTER_SELECT_PATH, scene);
}
std::string Data::getChannel() {
    return Prefs::getString(CHANNEL, "");
}
void Data::saveChannel(const std::string& channel) {
    Prefs::setString(CHANNEL, channel);
}
// The sense is inverted against the stored flag: after saveAddCoinShare(true) the store holds 1
// and this returns false.
bool Data::getAddCoinShare() {
    return Prefs::getInt(ADD_COIN_SHARE, 0) == 0;
}
void Data::saveAddCoinShare(bool added) {
    Prefs::setInt(ADD_COIN_SHARE, added ? 1 : 0);
}

} // namespace flail
