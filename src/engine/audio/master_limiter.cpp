// The master mix's limiter.
#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace flail {

// Scales the mix frame by frame with one gain shared by all channels, which keeps their balance.
// The gain drops at once on a loud peak and then closes the share release_ of its distance to 1
// each frame. It carries over between process() calls, so block boundaries do not reset it.
MasterLimiter::MasterLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      // After RELEASE seconds the gain has come 95 % of the way back.
      release_(1 - std::exp(std::log(0.05f) / (RELEASE * static_cast<float>(std::max(1, sampleRate))))) {}

void MasterLimiter::process(int16_t* samples, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* s = samples + f * ch;
        float in = 0;
        for (size_t c = 0; c < ch; ++c) {
            if (s[c] == INT16_MAX || s[c] == INT16_MIN) ++clippedIn_;
            in = std::max(in, std::fabs(static_cast<float>(s[c])) / 32768.0f);
        }
        gain_ += (1 - gain_) * release_;
        // A full-scale peak (in = 1) sets gain_ to 0.94 / 3, about 0.313, making g 0.94.
        if (in * MAKEUP * gain_ > CEILING) gain_ = CEILING / (in * MAKEUP);
        if (gain_ < 0.9999f) ++limited_;
        const float g = MAKEUP * gain_;
        for (size_t c = 0; c < ch; ++c) {
            float v = std::clamp(static_cast<float>(s[c]) * g, -CEILING * 32768.0f, CEILING * 32768.0f);
            s[c] = static_cast<int16_t>(std::lround(v));
            peak_ = std::max(peak_, std::fabs(v) / 32768.0f);
        }
        ++frames_;
    }
}

} // namespace flail
