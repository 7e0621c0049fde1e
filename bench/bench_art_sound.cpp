// Start-up cost of the procedural assets: synthesising the eight game clips and drawing every
// named image of the art library, each from nothing, as the game does once at launch.
#include "content/art/art_library.h"
#include "content/sounds/sound_bank.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace flail;

static void BM_AllEightClips(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : SoundBank::names()) {
            PcmBuffer clip = SoundBank::makeClip(name);
            benchmark::DoNotOptimize(clip.samples().data());
        }
    }
}
BENCHMARK(BM_AllEightClips)->Unit(benchmark::kMillisecond);

static void BM_OneClip(benchmark::State& state) {
    std::string_view name = SoundBank::names()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(name));
    for (auto _ : state) {
        PcmBuffer clip = SoundBank::makeClip(name);
        benchmark::DoNotOptimize(clip.samples().data());
    }
}
BENCHMARK(BM_OneClip)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

static void BM_AllArtImages(benchmark::State& state) {
    for (auto _ : state) {
        ArtLibrary lib;
        for (std::string_view name : ArtLibrary::names())
            benchmark::DoNotOptimize(lib.get(name).bytes());
    }
}
BENCHMARK(BM_AllArtImages)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
