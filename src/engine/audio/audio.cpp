// Device selection with the silent fallback, and the shared voice bookkeeping.
#include "engine/audio/audio.h"

#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <atomic>
#include <cmath>

namespace flail {
namespace {
struct Device {
    std::unique_ptr<AudioBackend> backend;
    ~Device() { backend.reset(); } // closes a device the program forgot to shut down
};
Device& device() {
    static Device d;
    return d;
}
std::atomic<VoiceId> g_nextVoice{1};
} // namespace

float VoiceTimeline::position(double now) const {
    double p = played(now);
    if (length <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(p, length));
    return static_cast<float>(p < length ? p : length);
}

void Audio::init(bool silent) {
    shutdown();
    if (!silent) {
        device().backend = makeSdlAudioBackend();
        if (device().backend) {
            Log::info(std::string("audio: device open (") + std::string(device().backend->name()) + ")");
            return;
        }
        Log::warning("audio: no sound device could be opened; running silent");
    }
    device().backend = makeSilentAudioBackend();
    if (silent) Log::info("audio: silent");
}

void Audio::shutdown() {
    device().backend.reset();
}

AudioBackend& Audio::backend() {
    if (!device().backend) {
        Log::info("audio: used before Audio::init; running silent");
        device().backend = makeSilentAudioBackend();
    }
    return *device().backend;
}

VoiceId Audio::nextVoiceId() {
    return g_nextVoice.fetch_add(1);
}

} // namespace flail
