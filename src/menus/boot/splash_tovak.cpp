// SplashTovak: wait, then home.
#include "menus/boot/splash_tovak.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "menus/menu_links.h"

namespace flail {

// The timed routine and the back key both lead to the start screen, and left_ lets only the first
// of them load it.
void SplashTovak::start() {
    startRoutine(Waiting());
}

void SplashTovak::update() {
    if (!Input::backKeyDown() || left_) return;
    left_ = true;
    MenuLinks::load(MenuLinks::HOME);
    Log::info("splash: back key, opening the start screen now");
}

Routine SplashTovak::Waiting() {
    co_await waitForSeconds(WAIT_SECONDS);
    // The back key may have acted during the wait.
    if (left_) co_return;
    left_ = true;
    MenuLinks::load(MenuLinks::HOME);
    Log::info("splash: opening the start screen");
}

} // namespace flail
