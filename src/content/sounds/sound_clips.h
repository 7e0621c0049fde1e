// SoundClips: serves the game's synthesised clips as AudioClip resources under "sounds/<name>",
// the paths the sound manager loads. Registered at start-up; registering again restores it
// after something else (a test) took over the AudioClip loader.
#pragma once

#include <string_view>

namespace flail {

class SoundClips {
  public:
    static constexpr std::string_view PATH_PREFIX = "sounds/";
    /// Makes Resources::load<AudioClip>("sounds/<name>") render clip <name>. Main thread.
    static void registerLoader();
};

} // namespace flail
