// SoundBank: the eight game clips by name, made on request: "click", "weaponAttack",
// "bodyAttack", "body", "weaponCollision", "coinCollect", "bg_normal" and "bg_fight".
#pragma once

#include "engine/audio/synth/pcm_buffer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace flail {

class SoundBank {
  public:
    /// The eight clip names, effects first, then the two music loops.
    static std::span<const std::string_view> names();
    static bool has(std::string_view name);
    /// Whether `name` is a music loop (to be played looping).
    static bool isLoop(std::string_view name);
    /// Renders a new clip (caller owns it). An unknown name logs a warning and gives an empty
    /// clip, which plays as nothing. Deterministic; the two loops take most of the time.
    static PcmBuffer makeClip(std::string_view name);
    struct Clip16 {
        std::vector<std::int16_t> samples; // interleaved
        int channels = 1;
    };
    /// makeClip(name) as 16-bit samples (its toInt16()), the music loops mixed straight to 16
    /// bits so that their float mix is never held whole.
    static Clip16 makeClip16(std::string_view name);
};

} // namespace flail
