// SoundClips: serves the game's synthesised clips as AudioClip resources under "sounds/<name>",
// the paths the sound manager loads. Registered at start-up; registering again restores it
// after something else (a test) took over the AudioClip loader.
//
// The effects can be rendered at boot on a worker thread (startBootSynthesis), so the first hit
// of a fight finds them ready; the loader waits for the worker only if it has not finished. The
// music loops are rendered only when first asked for (they are most of the work and memory).
#pragma once

#include <string_view>

namespace flail {

class SoundClips {
  public:
    static constexpr std::string_view PATH_PREFIX = "sounds/";
    /// Makes Resources::load<AudioClip>("sounds/<name>") render clip <name>. Main thread.
    static void registerLoader();
    /// Starts rendering every effect (not the music) on a worker thread; a second call does
    /// nothing. Main thread.
    static void startBootSynthesis();
    /// True once the boot worker has finished (false when it was never started).
    static bool bootSynthesisDone();
};

} // namespace flail
