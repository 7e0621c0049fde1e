// OptionsController: switches in, changes out.
#include "menus/options/options_controller.h"

#include "core/data.h"
#include "core/sound_manager.h"
#include "engine/input/input.h"
#include "kit/widgets/toggle.h"
#include "menus/menu_links.h"

namespace flail {
namespace {
void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}
} // namespace

void OptionsController::start() {
    if (music) {
        music->setIsOn(Data::getMusicOn());
        // The click comes before the change, so turning sound off still clicks.
        music->onValueChanged.addListener([](bool on) {
            click();
            Data::saveMusicOn(on);
            if (SoundManager* s = SoundManager::instance()) s->updateMusic();
        });
    }
    if (sound) {
        sound->setIsOn(Data::getSoundOn());
        sound->onValueChanged.addListener([](bool on) {
            click();
            Data::saveSoundOn(on);
            if (SoundManager* s = SoundManager::instance()) s->updateSound();
        });
    }
    if (calm) {
        // Read by each fight as it starts.
        calm->setIsOn(Data::getReduceMotion());
        calm->onValueChanged.addListener([](bool on) {
            click();
            Data::saveReduceMotion(on);
        });
    }
}

void OptionsController::update() {
    if (Input::backKeyDown()) back();
}

void OptionsController::back() {
    click();
    MenuLinks::load(MenuLinks::HOME);
    MenuLinks::showInterstitial();
}

} // namespace flail
