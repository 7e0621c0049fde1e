// MusicLoops: the two background tunes, sequenced and synthesised at start-up: a calm menu loop
// and a driving fight loop. Both are stereo and seamless: the last sample flows into the first.
#pragma once

#include "engine/audio/synth/pcm_buffer.h"

namespace flail {

class MusicLoops {
  public:
    /// A new stereo loop (caller owns it), peak below 0.95; deterministic.
    /// Menu tune: 90 bpm, eight bars of A minor (about 21.3 s).
    static PcmBuffer normal();
    /// Fight tune: 140 bpm, sixteen bars of E minor with drums and bass (about 27.4 s).
    static PcmBuffer fight();
};

} // namespace flail
