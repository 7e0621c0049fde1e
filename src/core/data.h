// Data: the player's profile over the settings store (Prefs). Every read goes to the store and
// every write goes straight into it; Data keeps no state of its own. It also names the keys other
// parts keep directly in the store, so this file is the one table of everything remembered.
//
// Encodings: a bool is int 1 or 0; the unlocked characters are their ids in unlock order joined
// by "." and always starting with the default id ("0", then "0.3.5"); the stars of level n live
// under "star_normal" + n in plain decimal ("star_normal12").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class Data {
  public:
    /// The character a fresh profile owns and fights with; the character catalogue's fallback id
    /// is this same constant.
    static constexpr int DEFAULT_CHARACTER_ID = 0;
    static constexpr int DEFAULT_COINS = 50;

    // Items kept by Data.
    static constexpr const char* COINS = "coins";
    static constexpr const char* CHARACTER_UNLOCKED = "character_unlocked";
    static constexpr const char* CHARACTER_PLAYER_1 = "character_player_1";
    static constexpr const char* LEVEL_CURRENT = "level_current";
    static constexpr const char* LEVEL_UNLOCKED = "level_unlocked";
    static constexpr const char* STAR_NORMAL = "star_normal";
    static constexpr const char* MUSIC_ON = "music";
    static constexpr const char* SOUND_ON = "sound";
    static constexpr const char* CONTROLL_LEFT = "controll_left";
    static constexpr const char* CHANNEL = "channel";
    static constexpr const char* CHARACTER_SELECT_PATH = "character_select_path";
    static constexpr const char* ADD_COIN_SHARE = "add_coin_share";
    static constexpr const char* USER_GUIDE_FINISH = "user_guide_finish";
    static constexpr const char* LAST_PLAY_ENDLESS = "last_play_endless";

    // Declared for modes the game does not have; nothing reads or writes them.
    static constexpr const char* CHARACTER_PLAYER_2 = "character_player_2";
    static constexpr const char* LEVEL_CURRENT_AI_GAINT = "level_current_ai_gaint";
    static constexpr const char* LEVEL_UNLOCKED_AI_GAINT = "level_unlocked_ai_gaint";
    static constexpr const char* LEVEL_CURRENT_PLAYER_GAINT = "level_current_player_gaint";
    static constexpr const char* LEVEL_UNLOCKED_PLAYER_GAINT = "level_unlocked_player_gaint";
    static constexpr const char* CHARACTER_SELECT_1 = "character_select_1";
    static constexpr const char* LAST_GAINT_MODE = "last_gaint_mode";
    static constexpr const char* AI_GAINT_MODE_STATUS = "ai_gaint_mode_status";
    static constexpr const char* PLAYER_GAINT_MODE_STATUS = "player_gaint_mode_status";
    static constexpr const char* STAR_AI_GAINT = "star_ai_gaint";
    static constexpr const char* STAR_PLAYER_GAINT = "star_player_gaint";

    // Items other parts keep directly in the store (Prefs::getInt/getString with these keys).
    /// string, default "": local date of the last daily reward, "2024-3-7" (start screen).
    static constexpr const char* DAILY_REWARD_DATE = "daily_reward_date";
    /// int, default 0: daily rewards collected so far, also the next reward's index (start screen).
    static constexpr const char* DAILY_REWARD_COUNT = "daily_reward_count";
    /// string, default "": the app's version text at the last launch (boot flow).
    static constexpr const char* CLIENT_VERSION = "client_version";
    /// int, default 0: app launches (review manager).
    static constexpr const char* LAUNCH_COUNT = "launch_count";
    /// int, default 0: 1 once the rate-us button was used (ad manager).
    static constexpr const char* RATED = "rated_us";
    /// string, default "": the suspend flag text of the remote status (ad manager, character screen).
    static constexpr const char* SUSPEND_FLAG = "suspend_flag";
    /// int, default 0: grows by 2 per rewarded video watched to the end (ad manager).
    static constexpr const char* REWARDED_VIDEO_COUNT = "rewarded_video_count";
    /// int, default 0: 1 when the player asked for less motion in a fight (no camera shake, no
    /// hit flash, still damage numbers, a still K.O. banner). A key of this game's own.
    static constexpr const char* REDUCE_MOTION = "flail_reduce_motion";
    /// int, default 0: the most kills of one endless run (relives included). A key of this game's own.
    static constexpr const char* ENDLESS_BEST = "flail_endless_best";

    /// Every key text above (STAR_NORMAL as the prefix of the per-level keys).
    static std::vector<std::string_view> allKeys();

    // All operations: main thread; each is one or two store accesses and returns when done.

    /// The coin balance (default 50).
    static int getCoins();
    /// Adds `coins` (negative spends; no bounds other than the int range, where it stops with a
    /// warning), stores the balance, then publishes COIN_UPDATED. The store holds the new balance
    /// before any listener runs.
    static void updateCoins(int coins);

    /// Unlocked character ids in unlock order, the default id first. A damaged stored list gives
    /// its valid ids (logged), never fails.
    static std::vector<int> getUnlockedCharacters();
    /// Appends `id` to the unlocked list unless it is in it already.
    static void unlockCharacter(int id);
    static int getCharacterPlayer1();
    static void saveCharacterPlayer1(int id);

    static int getLevelCurrent();
    static void saveLevelCurrent(int level);
    /// Highest unlocked level index (every level up to it is unlocked).
    static int getUnlockedLevel();
    /// Stores `index` as it is (it may lower the stored value).
    static void unlockLevel(int index);
    /// The endless record (default 0; a negative stored value reads as 0).
    /// Room for the keys a fight may store for the first time (the coins, the endless best, the
    /// rewarded videos watched), so the hit or the fall that first writes one allocates nothing.
    static void reserveFightKeys();
    static int getEndlessBest();
    /// Stores `kills` when it beats the record; true when it did.
    static bool offerEndlessBest(int kills);
    /// Stars earned on level `level` (0-based), default 0.
    static int getStarNormal(int level);
    static void saveStarNormal(int level, int star);
    /// The key of level `level`'s stars: "star_normal" + decimal level.
    static std::string starNormalKey(int level);

    /// The music switch: on only when the stored value is exactly 1 (default 1).
    static bool getMusicOn();
    static void saveMusicOn(bool on);
    /// The effects switch: on only when the stored value is exactly 1 (default 1).
    static bool getSoundOn();
    static void saveSoundOn(bool on);
    /// Less motion in a fight: on only when the stored value is exactly 1 (default off).
    static bool getReduceMotion();
    static void saveReduceMotion(bool reduce);
    /// The control side (true = left): on only when the stored value is exactly 1 (default 1).
    static bool getControllLeft();
    static void saveControllLeft(bool left);

    /// True once the first-battle guide was finished (any nonzero value).
    static bool isUserGuideFinish();
    static void setUserGuideFinish();
    /// True when the last mode chosen on the start screen was endless (any nonzero value).
    static bool isLastPlayEndless();
    static void setLastPlayEndless(bool endless);

    static std::string getCharacterSelectPath();
    static void saveCharacterSelectPath(const std::string& scene);
    static std::string getChannel();
    static void saveChannel(const std::string& channel);
    /// True while the share reward is still to be given (stored value 0, the default).
    static bool getAddCoinShare();
    static void saveAddCoinShare(bool added);
};

} // namespace flail
