// EffectClips: the game's seven short sound effects, synthesised: the UI click, the coin chime,
// the four hit sounds (weapon on body, fist or foot on body, body on body, weapon on weapon) and
// the knock-out that ends a fight.
#pragma once

#include "engine/audio/synth/pcm_buffer.h"

namespace flail {

class EffectClips {
  public:
    /// Each call renders a new mono clip (caller owns it), peak below 0.95. Deterministic.
    static PcmBuffer click();
    static PcmBuffer weaponAttack();
    static PcmBuffer bodyAttack();
    static PcmBuffer body();
    static PcmBuffer weaponCollision();
    static PcmBuffer coinCollect();
    static PcmBuffer knockOut();
};

} // namespace flail
