// SplashTovak: wait, then home.
#include "menus/boot/splash_tovak.h"

#include "engine/base/log.h"
#include "menus/menu_links.h"

namespace flail {

void SplashTovak::start() {
    startRoutine(Waiting());
}

Routine SplashTovak::Waiting() {
    co_await waitForSeconds(WAIT_SECONDS);
    MenuLinks::load(MenuLinks::HOME);
    Log::info("splash: opening the start screen");
}

} // namespace flail
