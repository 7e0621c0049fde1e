// gp: a button component that opens the game's own store listing: the Play Store page of its
// package on Android, the App Store page on iOS, nothing on the desktop. On creation it adds goGP
// as a click handler of the Button on its own object.
#pragma once

#include "engine/platform/app.h"
#include "engine/scene/component.h"

#include <string>

namespace flail {

class gp : public Component {
  public:
    static constexpr const char* ANDROID_PREFIX = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* IOS_URL = "https://apps.apple.com/app/id0000000000";

    /// The store address for `platform` ("" where there is none).
    static std::string storeUrl(PlatformKind platform);
    /// The click sound, then the store listing of the running platform.
    void goGP();

  protected:
    void awake() override;
};

} // namespace flail
