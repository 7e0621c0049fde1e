// First-hit benchmark: the longest frame of a headless 20 s duel (the "Duel" scene with its UI
// through a presentation that does not draw), the way the game used to make its sounds (the
// sound manager made by the first hit, which renders the effects inside that frame) against
// the way it does now (effects rendered on a worker from boot, the manager ready before the
// first frame). Each way runs in its own process, since the boot worker runs once a process;
// the two alternate, three rounds, so both see the same machine load. Also prints each
// process's peak memory. Run without arguments.
#include "content/sounds/sound_clips.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform_services.h"
#include "engine/presentation/presentation.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "sandbox/duel_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace flail;

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct Figures {
    double firstMs = 0, medianMs = 0, p99Ms = 0, maxMs = 0, peakMb = 0;
};

Figures runDuel(bool boot) {
    ManualClock clock;
    auto data =
        std::filesystem::temp_directory_path() / ("flail-bench-first-hit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Figures f;
    {
        Audio::init(true);
        if (boot) SoundClips::startBootSynthesis();
        EngineConfig cfg;
        cfg.clock = &clock;
        cfg.seed = 7;
        Engine engine(cfg);
        PlatformServices services(engine, data);
        PresentationConfig pc;
        pc.headless = true;
        pc.draw = false;
        pc.width = 1920;
        pc.height = 1080;
        auto presentation = Presentation::create(pc);
        engine.addHooks(presentation.get());
        if (boot) SoundManager::instance(); // as the program does before its first frame
        DuelScene::settings() = {};
        engine.loadScene(DuelScene::NAME);
        std::vector<double> ms;
        for (int i = 0; i < 60 * 20; ++i) {
            clock.advance(FRAME);
            auto t0 = std::chrono::steady_clock::now();
            engine.frame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        engine.removeHooks(presentation.get());
        f.firstMs = ms.front();
        std::vector<double> later(ms.begin() + 1, ms.end());
        std::sort(later.begin(), later.end());
        f.medianMs = later[later.size() / 2];
        f.p99Ms = later[static_cast<size_t>(0.99 * static_cast<double>(later.size()))];
        f.maxMs = later.back();
    }
    Audio::shutdown();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    f.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return f;
}

bool runChild(const char* self, const char* mode, Figures& out) {
    std::string cmd = std::string("'") + self + "' " + mode + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    // The game logs to stdout too: the figures are the line that starts with "figures".
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "figures %lf %lf %lf %lf %lf", &out.firstMs, &out.medianMs, &out.p99Ms,
                        &out.maxMs, &out.peakMb) == 5)
            found = true;
    pclose(p);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "at-hit") || !std::strcmp(argv[1], "boot"))) {
        Figures f = runDuel(!std::strcmp(argv[1], "boot"));
        std::printf("figures %.3f %.3f %.3f %.3f %.1f\n", f.firstMs, f.medianMs, f.p99Ms, f.maxMs, f.peakMb);
        return 0;
    }
    std::printf("20 s headless duel with its UI, frame times after the first (ms), peak memory (MB)\n");
    std::printf("%-30s %8s %8s %8s %8s %8s\n", "sounds made", "first", "median", "p99", "max", "peak MB");
    const char* modes[] = {"at-hit", "boot"};
    const char* labels[] = {"at the first hit (as before)", "at boot, on a worker (now)"};
    for (int round = 0; round < 3; ++round)
        for (int m = 0; m < 2; ++m) {
            Figures f;
            if (!runChild(argv[0], modes[m], f)) {
                std::printf("%-30s failed\n", labels[m]);
                continue;
            }
            std::printf("%-30s %8.2f %8.3f %8.3f %8.2f %8.1f\n", labels[m], f.firstMs, f.medianMs, f.p99Ms,
                        f.maxMs, f.peakMb);
        }
    return 0;
}
