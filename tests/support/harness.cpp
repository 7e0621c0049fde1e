// The headless harness.
#include "support/harness.h"

#include <cmath>
#include <cstdlib>

namespace flail::test {

Harness::Harness(HarnessOptions options, std::filesystem::path dataDir) : options_(options) {
    if (!dataDir.empty()) {
        dataDir_ = std::move(dataDir);
        keepDataDir_ = true;
    } else {
        std::string tmpl = (std::filesystem::temp_directory_path() / "flail-test-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) dataDir_ = made;
    }
    clock_.set(100.0); // anything but zero, so no code can lean on "time starts at 0" by accident
    EngineConfig cfg;
    cfg.clock = &clock_;
    cfg.seed = options_.seed;
    cfg.headless = true;
    engine_ = std::make_unique<Engine>(cfg);
    services_ = std::make_unique<PlatformServices>(*engine_, dataDir_);
}

Harness::~Harness() {
    engine_.reset(); // objects first: their onDestroy may still write to the store
    services_.reset();
    std::error_code ec;
    if (!dataDir_.empty() && !keepDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

void Harness::frame(double seconds) {
    clock_.advance(seconds < 0 ? options_.frameSeconds : seconds);
    engine_->frame();
}

void Harness::runFrames(int count, double secondsEach) {
    for (int i = 0; i < count; ++i)
        frame(secondsEach);
}

void Harness::runSeconds(double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / options_.frameSeconds - 1e-9));
    runFrames(frames);
}

GameObject* Harness::find(std::string_view name) const {
    return GameObject::find(name);
}

} // namespace flail::test
