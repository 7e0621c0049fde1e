// Instrument voices for the sequencer and the sound effects: drums (kick, snare, hats) and
// tonal voices (bass, lead, pad, pluck), each rendered as one complete mono note.
#pragma once

#include <cstdint>
#include <vector>

namespace flail {

enum class Voice { Kick, Snare, Hat, OpenHat, Bass, Lead, Pad, Pluck };

class Instruments {
  public:
    /// A new mono note at full velocity (peak about 1), release tail included, owned by the caller.
    /// `frequencyHz` is the note's pitch (for the kick, its final pitch; <= 0 picks a default);
    /// `gateSeconds` is how long the key is held; `seed` picks the noise for drum voices.
    static std::vector<float> render(Voice voice, float frequencyHz, float gateSeconds, std::uint64_t seed);
    /// Whether the voice's sound depends on `seed` (drums that use noise).
    static bool usesNoise(Voice voice);
};

} // namespace flail
