// MenuLinks: forwards to the level catalogue, the advert manager and the remote configuration.
#include "menus/menu_links.h"

#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/engine.h"

#include "battle/level/one_level_mode.h"
#include "services/ads_tovak.h"
#include "services/file_helper.h"
#include "services/remote_config.h"

namespace flail {

// Gives the menus static calls that keep no state here and pass straight to the current engine,
// the level catalogue, the advert manager, the remote configuration or stored preferences. A scene
// load is dropped when no engine is current. The advert calls fetch the manager through the same
// accessor each time, so startAds only has to touch it and can discard the result. Values are read
// at the moment of the call, not cached.
void MenuLinks::load(const std::string& name) {
    if (Engine* e = Engine::current()) e->loadScene(name);
}

std::string MenuLinks::levelSceneName() {
    return OneLevelMode::getSceneName();
}
int MenuLinks::levelCount() {
    return OneLevelMode::getLevelCount();
}
int MenuLinks::unlockedLevel() {
    return OneLevelMode::getUnlockedLevel();
}
int MenuLinks::levelStar(int level) {
    return OneLevelMode::getLevelStar(level);
}
void MenuLinks::saveLevelCurrent(int level) {
    OneLevelMode::saveLevelCurrent(level);
}
void MenuLinks::startAds() {
    AdsTovak::Instence();
}
// False covers two cases, no manager or a request still running, so a caller can poll this without
// checking for the manager first.
bool MenuLinks::statusKnown() {
    AdsTovak* ads = AdsTovak::Instence();
    return ads && ads->statusDone();
}
void MenuLinks::setFeedbackPanel(GameObject* panel) {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->setFeedbackPanel(panel);
}
void MenuLinks::rateUs() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->RateUsButton();
}
void MenuLinks::share() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->ShareClick();
}
void MenuLinks::moreGames() {
    if (AdsTovak* ads = AdsTovak::Instence()) ads->MoreGameButton();
}
int MenuLinks::nextBattleLevel() {
    return OneLevelMode::nextBattleLevel();
}
void MenuLinks::showInterstitial() {
    AdsTovak::Instence()->Showinterstitialplay();
}
void MenuLinks::showRewarded() {
    AdsTovak::Instence()->Showrewarded();
}
void MenuLinks::loadBanner() {
    AdsTovak::Instence()->LoadBanner();
}
void MenuLinks::hideBanner() {
    AdsTovak::Instence()->hideBanner();
}
std::string MenuLinks::moreGamesUrl() {
    return AdsTovak::Instence()->UrlMoreGame;
}
// The match is exact, letter case included: any other stored text counts as off.
bool MenuLinks::suspendFlagOn() {
    return Prefs::getString(Data::SUSPEND_FLAG, "") == AdsTovak::ENABLING_TEXT;
}
void MenuLinks::quit() {
    AdsTovak::Instence()->ExitButton();
}
void MenuLinks::initRemoteConfig() {
    RemoteConfig::init();
}
void MenuLinks::deleteRemoteConfigCache() {
    FileHelper::DeleteRemoteConfigCacheFile();
}

} // namespace flail
