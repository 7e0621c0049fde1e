// Device selection with the silent fallback, and the shared voice bookkeeping.
#include "engine/audio/audio.h"
#include "engine/base/background.h"

#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <atomic>
#include <cmath>
#include <future>

namespace flail {
namespace {
struct Device {
    std::unique_ptr<AudioBackend> backend;
    std::future<std::unique_ptr<AudioBackend>> opening; // initInBackground's worker
    ~Device() {                                         // closes a device the program forgot to shut down
        if (opening.valid()) opening.wait();
        backend.reset();
    }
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

namespace {
/// Takes the device a worker opened (or the silent one when none would open).
void install(std::unique_ptr<AudioBackend> opened) {
    if (opened) {
        Log::info(std::string("audio: device open (") + std::string(opened->name()) + ")");
        device().backend = std::move(opened);
        return;
    }
    // The backend has said why, in one line.
    device().backend = makeSilentAudioBackend();
}

/// A device still opening on its worker is waited for and installed.
void finishOpening() {
    if (device().opening.valid()) install(device().opening.get());
}
} // namespace

void Audio::init(bool silent) {
    shutdown();
    if (!silent) {
        install(makeSdlAudioBackend());
        return;
    }
    device().backend = makeSilentAudioBackend();
    Log::info("audio: silent");
}

void Audio::initInBackground(bool silent) {
    if (silent || !Background::threads()) { // without threads the device opens now
        init(silent);
        return;
    }
    shutdown();
    device().opening = std::async(std::launch::async, [] { return makeSdlAudioBackendOnWorker(); });
}

void Audio::shutdown() {
    finishOpening(); // a device being opened is closed like an open one
    device().backend.reset();
}

AudioBackend& Audio::backend() {
    finishOpening();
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
