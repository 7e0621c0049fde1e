// PlatformServices: ties the platform services into an engine's life — the data folder and the
// settings store opened for it, web results polled at the start of each frame, the store
// checkpointed when the app goes to the background, and everything shut down cleanly.
#pragma once

#include "engine/platform/app.h"

#include "engine/scene/frame_hooks.h"

#include <filesystem>

namespace flail {

class Engine;

class PlatformServices final : public FrameHooks {
  public:
    /// Uses `dataDir` (empty: the platform's per-user folder) and opens the settings store there.
    /// Registers itself with `engine`; main thread; one at a time.
    PlatformServices(Engine& engine, const std::filesystem::path& dataDir);
    /// Stops web requests and closes the store (its last writes are flushed). Destroy the engine
    /// first so that components' onDestroy can still write.
    ~PlatformServices() override;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    void pollEvents(Engine&) override;

  private:
    Engine& engine_;
    App::UrlOpener previousOpener_;
    bool replacedOpener_ = false;
};

} // namespace flail
