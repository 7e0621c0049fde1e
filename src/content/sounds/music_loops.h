// MusicLoops: the two background tunes, sequenced and synthesised at start-up: a calm menu loop
// and a driving fight loop. Both are stereo and seamless: the last sample flows into the first.
#pragma once

#include "engine/audio/synth/pcm_buffer.h"

#include <cstdint>
#include <vector>

namespace flail {

class MusicLoops {
  public:
    /// A new stereo loop (caller owns it), peak below 0.95; deterministic.
    /// Menu tune: 90 bpm, eight bars of A minor (about 21.3 s).
    static PcmBuffer normal();
    /// Fight tune: 140 bpm, sixteen bars of E minor with drums and bass (about 27.4 s).
    static PcmBuffer fight();
    /// The same tunes as interleaved 16-bit samples, equal to normal().toInt16() and
    /// fight().toInt16(), mixed a block at a time: about a third of the memory at its peak.
    static std::vector<std::int16_t> normal16();
    static std::vector<std::int16_t> fight16();
};

} // namespace flail
