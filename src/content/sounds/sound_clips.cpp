// The AudioClip loader over the sound bank; each clip is rendered once, then cached by Resources.
// Effects rendered at boot are handed over from the worker's future. A tune asked for while the
// boot synthesis runs waits for it on its own worker: the two renders' buffers never add up.
#include "content/sounds/sound_clips.h"
#include "engine/base/background.h"

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/scene/resources.h"

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace flail {
namespace {
using ClipList = std::vector<std::pair<std::string_view, std::shared_ptr<AudioClip>>>;

std::shared_ptr<AudioClip> render(std::string_view name) {
    SoundBank::Clip16 pcm = SoundBank::makeClip16(name);
    return AudioClip::create(std::string(name), std::move(pcm.samples), pcm.channels, PcmBuffer::SAMPLE_RATE);
}

// Main thread only touches this; the worker only fills the future's value.
std::shared_future<ClipList>& bootClips() {
    static std::shared_future<ClipList> clips;
    return clips;
}

// The boot synthesis as the tune workers see it (they may start while the main thread sets it).
std::mutex bootWaitMutex;
std::shared_future<ClipList> bootForWorkers;

void waitForBootSynthesis() {
    std::shared_future<ClipList> boot;
    {
        std::lock_guard lock(bootWaitMutex);
        boot = bootForWorkers;
    }
    // A deferred synthesis (no threads) runs at its first use, not here inside a tune's load.
    if (boot.valid() && boot.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) boot.wait();
}

std::shared_ptr<AudioClip> fromBoot(std::string_view name) {
    std::shared_future<ClipList>& boot = bootClips();
    if (!boot.valid() || SoundBank::isLoop(name)) return nullptr;
    if (boot.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        Log::info("SoundClips: waiting for the boot synthesis");
    for (const auto& [n, clip] : boot.get())
        if (n == name) return clip;
    return nullptr;
}
} // namespace

void SoundClips::registerLoader() {
    Resources::registerLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
        if (path.substr(0, PATH_PREFIX.size()) != PATH_PREFIX) return nullptr;
        std::string_view name = path.substr(PATH_PREFIX.size());
        if (!SoundBank::has(name)) return nullptr;
        if (SoundBank::isLoop(name)) {
            waitForBootSynthesis();
            return render(name);
        }
        if (auto clip = fromBoot(name)) return clip;
        return render(name);
    });
}

void SoundClips::startBootSynthesis() {
    std::shared_future<ClipList>& boot = bootClips();
    if (boot.valid()) return;
    // Without threads (the browser page) the clips are made on their first use, on that thread.
    const std::launch policy = Background::policy();
    boot = std::async(policy, [] {
               ClipList out;
               for (std::string_view name : SoundBank::names())
                   if (!SoundBank::isLoop(name)) out.emplace_back(name, render(name));
               return out;
           }).share();
    std::lock_guard lock(bootWaitMutex);
    bootForWorkers = boot;
}

bool SoundClips::bootSynthesisDone() {
    const std::shared_future<ClipList>& boot = bootClips();
    return boot.valid() && boot.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

namespace {
const bool registered = (SoundClips::registerLoader(), true);
}

} // namespace flail
