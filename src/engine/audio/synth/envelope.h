// Envelopes and pitch curves as pure functions of time in seconds, so a note can be rendered
// from any point and the same inputs always give the same value.
#pragma once

namespace flail {

/// Attack / decay / sustain / release, linear segments. Times in seconds, sustain a level 0..1.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    /// Level at `t` seconds after note-on for a key held `gate` seconds (release starts then,
    /// from whatever level was reached). 0 before note-on and after the release.
    float value(float t, float gate) const;
    /// Seconds until the level is back to 0 for a given gate.
    float length(float gate) const;
};

/// A short linear attack, then exponential decay with time constant `decay` seconds (the level
/// is 1/e after `decay`, -60 dB after about 6.9 x `decay`).
struct ExpDecay {
    float attack = 0.001f;
    float decay = 0.1f;

    float value(float t) const;
};

/// A glide from `startHz` to `endHz` over `seconds` at a constant ratio per second (equal steps
/// in pitch), then holding `endHz`.
struct PitchSweep {
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.1f;

    float at(float t) const;
};

} // namespace flail
