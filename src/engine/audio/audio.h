// Audio: the process-wide choice of sound device. The program calls Audio::init once after it
// starts (silent when headless) and Audio::shutdown before it ends; audio sources reach the device
// through Audio::backend(). Without a usable device the silent backend takes over, with a log line.
#pragma once

#include "engine/audio/audio_backend.h"

#include <string_view>

namespace flail {

class Audio {
  public:
    /// Opens the SDL_mixer device, or the silent backend when `silent` or when no device opens
    /// (logged). Main thread. A second call shuts the first device down first; voices of the old
    /// device read as ended.
    static void init(bool silent);
    /// The same, with the device opened on a worker: opening one can take a tenth of a second,
    /// which a launch need not wait for. The first use of backend() (or shutdown) waits for the
    /// worker if it has not finished. Main thread, once the window (SDL's video) is up; the
    /// browser and `silent` open at once.
    static void initInBackground(bool silent);
    /// Stops every voice and closes the device. Main thread; safe to call twice.
    static void shutdown();
    /// The device in use. Before init() (or after shutdown()) this is a silent backend, made on
    /// first use with an info line.
    static AudioBackend& backend();
    static bool isSilent() { return backend().isSilent(); }
    static std::string_view backendName() { return backend().name(); }
    /// A fresh voice id, unique for the process. Backends call it; any thread.
    static VoiceId nextVoiceId();
};

} // namespace flail
