// Welcome: the first scene's controller. It fixes the frame rate at 60, reads the cached remote
// configuration, records a new install or an update by the version stored at the last launch,
// and leaves at once: into the first level battle (with the guide) for a player who has not
// finished the guide, otherwise to the splash screen.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class Welcome : public Component {
  public:
    static constexpr int FRAME_RATE = 60;
    /// The next scene of the normal start path.
    static constexpr const char* NEXT_SCENE = "Splash";

    bool isNewUser = false;
    bool isTimeout = false;

    void checkClientUpdate();
    void saveClientVersion();
    void complete();
    void timeout();
    void onNewInstall();
    void onClientUpdate();
    void startAnalytics();

  protected:
    void awake() override;
    void start() override;
};

} // namespace flail
