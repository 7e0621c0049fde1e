// StartController: menu buttons and the daily reward.
#include "menus/start/start_controller.h"

#include "core/data.h"
#include "core/sound_manager.h"
#include "core/stored_counter.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/game_object.h"
#include "menus/menu_links.h"
#include "menus/start/daily_reward.h"

#include <ctime>
#include <vector>

namespace flail {
namespace {

// Runs the start screen: it starts the music, offers the daily reward when one is due, and answers
// the buttons and the back key. The reward rests on two stored values, the date of the last
// collection and the number collected; checkReward reads both, and collectReward pays and then
// moves both on. Panels are tracked only by their active flags. The date source held here is
// shared by all controllers and, while empty, leaves the system clock in use.
std::function<LocalDate()>& dateSource() {
    static std::function<LocalDate()> source;
    return source;
}

SoundManager* sound() {
    return SoundManager::instance();
}

// Begins with one empty part, so the result is never empty: "2024-3-7" gives three parts, and text
// without a separator comes back whole as one.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

// Month and day carry no leading zeros. checkReward compares against the same plain form, so
// padding them here would make every stored date look like another day.
std::string LocalDate::text() const {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

LocalDate StartController::today() {
    if (dateSource()) return dateSource()();
    std::time_t now = std::time(nullptr);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections below.
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Passing an empty function brings the system clock back.
void StartController::setDateSource(std::function<LocalDate()> source) {
    dateSource() = std::move(source);
}

void StartController::awake() {
    if (SoundManager* s = sound())
        if (!s->isBgPlaying()) s->playBgMusic(false);
}

void StartController::start() {
    if (checkReward()) showDailyReward();
}

void StartController::update() {
    if (!Input::backKeyDown()) return;
    // The quit question is tested first, then the reward, then the other panels. One press closes
    // one thing at most, and only a press with nothing open asks to quit.
    if (quitPanel && quitPanel->activeSelf()) {
        stay();
    } else if (reward && reward->activeSelf()) {
        // Not collected, so still due: the panel opens again on the next visit.
        Log::info("start screen: back key, the daily reward waits for the next visit");
        if (SoundManager* s = sound()) s->playClick();
        reward->setActive(false);
    } else if (GameObject* open = openPanel()) {
        if (SoundManager* s = sound()) s->playClick();
        open->setActive(false);
    } else {
        askQuit();
    }
}

GameObject* StartController::openPanel() const {
    for (GameObject* p : panels)
        if (p && p->activeSelf()) return p;
    return nullptr;
}

void StartController::askQuit() {
    if (!quitPanel) return;
    Log::info("start screen: back key, asking whether to quit");
    if (SoundManager* s = sound()) s->playClick();
    quitPanel->setActive(true);
}

void StartController::stay() {
    if (SoundManager* s = sound()) s->playClick();
    if (quitPanel) quitPanel->setActive(false);
}

void StartController::quitGame() {
    Log::info("start screen: quit");
    if (SoundManager* s = sound()) s->playClick();
    MenuLinks::quit();
}

void StartController::onePlayer() {
    // Stored before leaving, because the prepare screen's continueGame later picks the battle mode
    // from this flag.
    Data::setLastPlayEndless(false);
    if (SoundManager* s = sound()) s->playClick();
    MenuLinks::load(MenuLinks::CHARACTER_SELECT);
    MenuLinks::showInterstitial();
}

void StartController::oneEndless() {
    Data::setLastPlayEndless(true);
    if (SoundManager* s = sound()) s->playClick();
    MenuLinks::load(MenuLinks::CHARACTER_SELECT);
    MenuLinks::showInterstitial();
}

void StartController::onCharacter() {
    MenuLinks::load(MenuLinks::CHARACTER_SELECT);
    MenuLinks::showInterstitial();
}

void StartController::options() {
    if (SoundManager* s = sound()) s->playClick();
    MenuLinks::load(MenuLinks::OPTIONS);
    MenuLinks::showInterstitial();
}

int StartController::rewardsCollected() {
    return StoredCounter::read(Data::DAILY_REWARD_COUNT, 0, 0, static_cast<int>(DAILY_REWARDS.size()));
}

bool StartController::checkReward() const {
    if (rewardsCollected() >= static_cast<int>(DAILY_REWARDS.size())) return false;
    std::string stored = Prefs::getString(Data::DAILY_REWARD_DATE, "");
    if (stored.empty()) return true;
    std::vector<std::string> parts = split(stored, '-');
    LocalDate now = today();
    const std::string expected[3] = {std::to_string(now.year), std::to_string(now.month),
                                     std::to_string(now.day)};
    if (parts.size() < 3) return true; // a damaged date is not today
    // Any difference in year, month or day makes the reward due; there is no test of which date is
    // later.
    for (int i = 0; i < 3; ++i)
        if (parts[static_cast<size_t>(i)] != expected[i]) return true;
    return false;
}

void StartController::showDailyReward() {
    if (!reward) return;
    reward->setActive(true);
    if (dailyReward) {
        // One count serves both calls: at 2, the first two days are ticked, the third is on offer
        // and later ones are dimmed.
        int count = rewardsCollected();
        dailyReward->setDailyCount(count);
        dailyReward->markCollected(count);
    }
}

void StartController::collectReward() {
    int count = rewardsCollected();
    if (count >= static_cast<int>(DAILY_REWARDS.size())) {
        // Every reward was paid; the panel is not offered then, so a press here is a stale one.
        Log::warning("daily reward: all " + std::to_string(DAILY_REWARDS.size()) + " rewards were collected");
        if (reward) reward->setActive(false);
        return;
    }
    // The count is also the index of the next reward: after 2 collections, entry 2, the third, is
    // paid. The check above keeps the index in range, and the count must be read before
    // saveCollectDate raises it.
    Data::updateCoins(DAILY_REWARDS[static_cast<size_t>(count)]);
    saveCollectDate();
    if (reward) reward->setActive(false);
    if (SoundManager* s = sound()) s->playCoinCollection();
}

void StartController::saveCollectDate() {
    // Date and count belong together: the date stops a second offer today, and the count selects
    // the next reward and ends the offers once all are paid.
    Prefs::setString(Data::DAILY_REWARD_DATE, today().text());
    StoredCounter::add(Data::DAILY_REWARD_COUNT, 0, 1, 0, static_cast<int>(DAILY_REWARDS.size()));
}

} // namespace flail
