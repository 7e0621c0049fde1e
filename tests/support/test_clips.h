// Clips made in tests: a sine tone of a given length, so audio code can be checked without assets.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace flail::test {

inline std::shared_ptr<AudioClip> toneClip(std::string name, float seconds, int frequency = 8000,
                                           int channels = 1, float hz = 440.0f) {
    int frames = static_cast<int>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f * channels + c)] = static_cast<int16_t>(
                12000.0 * std::sin(2.0 * 3.14159265358979 * hz * f / static_cast<double>(frequency)));
    return AudioClip::create(std::move(name), std::move(samples), channels, frequency);
}

} // namespace flail::test
