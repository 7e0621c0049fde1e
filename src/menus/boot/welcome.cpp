// Welcome: the launch sequence.
#include "menus/boot/welcome.h"

#include "core/data.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/platform/prefs.h"
#include "menus/menu_links.h"

#include <string>

namespace flail {

void Welcome::awake() {
    App::setTargetFrameRate(FRAME_RATE);
    MenuLinks::initRemoteConfig();
    // The ad manager's status request starts now, so its answer (the suspend and feedback
    // switches, the ad service) is in by the time the menus need it.
    MenuLinks::startAds();
}

void Welcome::start() {
    checkClientUpdate();
    complete();
}

void Welcome::checkClientUpdate() {
    std::string stored = Prefs::getString(Data::CLIENT_VERSION, "");
    if (stored.empty()) {
        isNewUser = true;
        Log::info("welcome: new install, version " + std::string(App::version()));
        saveClientVersion();
    } else if (stored != App::version()) {
        Log::info("welcome: updated from " + stored + " to " + std::string(App::version()));
        MenuLinks::deleteRemoteConfigCache();
        saveClientVersion();
    }
}

void Welcome::saveClientVersion() {
    Prefs::setString(Data::CLIENT_VERSION, App::version());
}

void Welcome::complete() {
    if (Data::isUserGuideFinish())
        MenuLinks::load(NEXT_SCENE);
    else
        MenuLinks::load(MenuLinks::levelSceneName());
}

void Welcome::timeout() {
    Log::error("welcome: start-up timed out, going on");
    isTimeout = true;
    complete();
}

void Welcome::onNewInstall() {
    isNewUser = true;
}

void Welcome::onClientUpdate() {
    MenuLinks::deleteRemoteConfigCache();
}

void Welcome::startAnalytics() {}

} // namespace flail
