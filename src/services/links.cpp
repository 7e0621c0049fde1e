// The two link buttons, fb and gp.
#include "services/fb.h"
#include "services/gp.h"

#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace flail {
namespace {
void click() {
    if (SoundManager* s = SoundManager::instance()) s->playClick();
}
// Shared by fb and gp. When the object has no Button, nothing is bound and nothing is logged.
template <class T> void bindClick(T* self, void (T::*op)()) {
    if (Button* b = self->template getComponent<Button>()) {
        // The handler keeps a Ref, not the raw pointer, so a click after the component has gone
        // finds null and does nothing.
        Ref<T> ref(self);
        b->onClick.addListener([ref, op] {
            if (T* t = ref.get()) (t->*op)();
        });
    }
}
} // namespace

void fb::awake() {
    bindClick(this, &fb::goFb);
}

void fb::goFb() {
    click();
    App::openUrl(PAGE_URL);
}

std::string gp::storeUrl(PlatformKind platform) {
    switch (platform) {
    case PlatformKind::Android:
        return ANDROID_PREFIX + std::string(App::packageId());
    case PlatformKind::IOS:
        return IOS_URL;
    case PlatformKind::Other:
        return {};
    }
    // Reached only by a value outside the listed platforms; goGP treats the empty string as no
    // listing.
    return {};
}

void gp::awake() {
    bindClick(this, &gp::goGP);
}

void gp::goGP() {
    click();
    std::string url = storeUrl(App::platform());
    // The click has already sounded by now, so the button still answers where no page opens.
    if (url.empty()) {
        Log::info("gp: no store listing on this platform");
        return;
    }
    App::openUrl(url);
}

} // namespace flail
