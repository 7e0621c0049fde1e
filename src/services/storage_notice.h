// StorageNotice: tells the player, once each time it starts, that the device has no room left
// for their progress. It watches the store (Prefs::takeStorageFullNotice) on a persistent object
// and shows the service notice pill for a few seconds; the values stay owed in memory and are
// stored as soon as room comes back.
#pragma once

#include "engine/scene/component.h"

namespace flail {

class StorageNotice : public Component {
  public:
    static constexpr const char* TEXT = "Storage full — progress is not being saved";
    static constexpr float SHOW_SECONDS = 5.0f;

    /// Puts one on a persistent object unless there is one. Main thread, with an engine.
    static void install();

  protected:
    void update() override;
};

} // namespace flail
