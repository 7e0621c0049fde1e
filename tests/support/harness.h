// The headless harness: an engine on a manual clock with a fixed seed and a temporary data
// folder holding a fresh settings store. Tests load a scene (or build objects by hand), run frames or
// seconds, and look at the result. One Harness at a time.
#pragma once

#include "engine/platform/platform_services.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace flail::test {

struct HarnessOptions {
    uint32_t seed = 1234;
    double frameSeconds = 1.0 / 60.0;
};

class Harness {
  public:
    /// `dataDir`: a data folder to use and keep (a second launch on the same profile); empty: a
    /// fresh temporary one, removed at the end.
    explicit Harness(HarnessOptions options = {}, std::filesystem::path dataDir = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    ManualClock& clock() { return clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Advances the clock by `seconds` (default one frame) and runs one frame.
    void frame(double seconds = -1);
    void runFrames(int count, double secondsEach = -1);
    /// Runs frames of the default length until `seconds` of real time have passed.
    void runSeconds(double seconds);
    bool loadScene(std::string_view name) { return engine_->loadScene(name); }

    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const { return GameObject::findWithTag(tag); }
    template <class T> T* findComponent() const { return engine_->findObjectOfType<T>(); }

  private:
    HarnessOptions options_;
    ManualClock clock_;
    std::filesystem::path dataDir_;
    bool keepDataDir_ = false;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PlatformServices> services_;
};

} // namespace flail::test
