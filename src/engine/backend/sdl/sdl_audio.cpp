// The SDL_mixer audio backend: one mixer channel per voice. A clip is converted once into the
// device's format (cached per clip). SDL_mixer cannot change a playing chunk's rate, so each
// channel plays a short looping silence and a channel effect (VoiceReader) writes the clip over
// it, read at the voice's current rate with linear interpolation: a pitch change reaches the very
// next buffer, and the mixer still applies the channel's volume, pause and halt. Where a voice is
// comes from a steady clock, since SDL_mixer does not report channel positions; whether it still
// sounds comes from the reader (a clip that does not loop ends when it has been read through).
// A machine without a sound device (or SDL's dummy driver, which only pretends) gets one plain
// log line and no device; the ALSA library's own error lines are kept off the console.
#include "engine/audio/audio.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/voice_table.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace flail {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA prints its errors straight to stderr (eight lines when there is no card) unless a handler
// is set. SDL loads the library itself when it looks for a device; loading it first, and keeping
// it loaded, gives both of us the same copy, so the quiet handler is the one SDL's calls reach.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static const bool done = [] {
        void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) return false; // no ALSA here: nothing to quieten
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler")))
            set(&quietAlsaError);
        return true; // never unloaded: the handler stays in place
    }();
    (void)done;
}
#else
void quietAlsa() {}
#endif

/// The one line a machine without sound gets.
void noDevice(const std::string& why) {
    Log::info("audio: no sound device: playing silently (" + why + ")");
}

constexpr int DEVICE_FREQUENCY = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_MIX_CHANNELS = 128;
constexpr int SILENCE_FRAMES = 1024;

/// A clip in the device's format, kept alive while any voice plays it.
struct Converted {
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk); // QuickLoad chunks do not own pcm
    }
};

/// Reads a converted clip into a channel's buffer on the audio thread, at a rate the main thread
/// may change at any time.
struct VoiceReader {
    std::shared_ptr<Converted> pcm; // interleaved S16 in the device's rate and channels
    int channels = 2;
    size_t frames = 0;
    bool loop = false;
    double position = 0; // frames into the clip; audio thread only
    std::atomic<float> rate{1};
    std::atomic<bool> finished{false};

    int16_t sample(size_t frame, int channel) const {
        const auto* s = reinterpret_cast<const int16_t*>(pcm->pcm.data());
        return s[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }

    void read(int16_t* out, size_t outFrames) {
        const double step = rate.load(std::memory_order_relaxed);
        const double length = static_cast<double>(frames);
        for (size_t f = 0; f < outFrames; ++f) {
            if (position >= length) {
                if (!loop || frames == 0) {
                    std::fill(out + f * static_cast<size_t>(channels),
                              out + outFrames * static_cast<size_t>(channels), int16_t{0});
                    finished.store(true, std::memory_order_release);
                    return;
                }
                position = std::fmod(position, length);
            }
            auto i0 = static_cast<size_t>(position);
            size_t i1 = i0 + 1 < frames ? i0 + 1 : (loop ? 0 : i0);
            auto frac = static_cast<float>(position - static_cast<double>(i0));
            for (int c = 0; c < channels; ++c) {
                float a = sample(i0, c), b = sample(i1, c);
                out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                    static_cast<int16_t>(std::lround(a + (b - a) * frac));
            }
            position += step;
        }
    }

    static void SDLCALL effect(int, void* stream, int len, void* self) {
        auto* r = static_cast<VoiceReader*>(self);
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(r->channels);
        r->read(static_cast<int16_t*>(stream), static_cast<size_t>(len) / frameBytes);
    }
};

struct SdlVoice {
    int channel = -1;
    std::unique_ptr<VoiceReader> reader; // the channel's effect reads through it until halted
    VoiceTimeline timeline;
};

class SdlAudio final : public VoiceTable<SdlVoice> {
  public:
    static std::unique_ptr<AudioBackend> open() {
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            noDevice(std::string("SDL audio: ") + SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER_FRAMES) != 0) {
            noDevice(Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        if (const char* d = SDL_GetCurrentAudioDriver(); d && std::string_view(d) == "dummy") {
            // It takes every sample and plays none: no device at all, said as such.
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            noDevice("SDL's dummy driver");
            return nullptr;
        }
        auto backend = std::unique_ptr<SdlAudio>(new SdlAudio());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        if (format != AUDIO_S16SYS || channels < 1) { // the voice reader writes 16-bit samples
            Log::warning("audio: the device's format is not 16-bit; no sound");
            return nullptr; // the destructor closes the device
        }
        backend->freq_ = freq;
        backend->format_ = format;
        backend->channels_ = channels;
        backend->silence_.pcm.assign(static_cast<size_t>(SILENCE_FRAMES * channels) * sizeof(int16_t), 0);
        backend->silence_.chunk = Mix_QuickLoad_RAW(backend->silence_.pcm.data(),
                                                    static_cast<Uint32>(backend->silence_.pcm.size()));
        if (!backend->silence_.chunk) {
            Log::warning(std::string("audio: cannot make the voice carrier: ") + Mix_GetError());
            return nullptr;
        }
        backend->allocate(FIRST_CHANNELS);
        // The master limiter: the voices go in at MasterLimiter::VOICE_GAIN, so the mix keeps its
        // headroom, and the limiter brings the level back without letting it clip.
        backend->limiter_ = std::make_unique<MasterLimiter>(freq, channels);
        Mix_SetPostMix(&SdlAudio::postMix, backend->limiter_.get());
        const char* driver = SDL_GetCurrentAudioDriver();
        backend->name_ = std::string("sdl_mixer/") + (driver ? driver : "?");
        Log::info("audio: " + backend->name_ + " " + std::to_string(freq) + " Hz, " +
                  std::to_string(channels) + " channels");
        return backend;
    }

    ~SdlAudio() override {
        // The limiter is unhooked first: the mixer may stay open past this backend (it counts its
        // opens), and its thread must never run the hook on a limiter that is gone. Setting the
        // hook takes the audio lock, so no mix is inside it when this returns.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1); // every reader is unhooked before it goes
        voices_.clear();
        cache_.clear();
        if (silence_.chunk) Mix_FreeChunk(silence_.chunk);
        silence_.chunk = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (limiter_ && limiter_->frames() > 0) { // the audio thread has stopped
            char line[200];
            std::snprintf(line, sizeof line,
                          "audio: the mix peaked at %.1f dBFS; the limiter held %.2f %% of frames down; "
                          "%lld samples clipped in the mixer",
                          20.0 * std::log10(std::max(1e-6, static_cast<double>(limiter_->peak()))),
                          100.0 * static_cast<double>(limiter_->limitedFrames()) /
                              static_cast<double>(limiter_->frames()),
                          limiter_->clippedIn());
            Log::info(line);
        }
    }

    std::string_view name() const override { return name_; }
    bool isSilent() const override { return false; }

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                 bool loop) override {
        if (!clip || clip->frames() == 0 || !(pitch > 0)) return 0;
        sweep();
        std::shared_ptr<Converted> pcm = convert(clip);
        if (!pcm) return 0;
        int channel = freeChannel();
        if (channel < 0) {
            if (!warnedFull_) Log::warning("audio: every mixer channel is busy; a sound was dropped");
            warnedFull_ = true;
            return 0;
        }
        auto reader = std::make_unique<VoiceReader>();
        reader->channels = channels_;
        reader->frames = pcm->pcm.size() / (sizeof(int16_t) * static_cast<size_t>(channels_));
        reader->loop = loop;
        reader->rate.store(pitch);
        reader->pcm = std::move(pcm);
        Mix_Volume(channel, mixVolume(volume));
        // The effect goes on before the channel starts, so no buffer of bare silence goes out first.
        if (Mix_RegisterEffect(channel, &VoiceReader::effect, nullptr, reader.get()) == 0) {
            Log::warning(std::string("audio: Mix_RegisterEffect failed: ") + Mix_GetError());
            return 0;
        }
        if (Mix_PlayChannel(channel, silence_.chunk, -1) < 0) {
            Log::warning(std::string("audio: Mix_PlayChannel failed: ") + Mix_GetError());
            Mix_UnregisterAllEffects(channel);
            return 0;
        }
        SdlVoice v;
        v.channel = channel;
        v.reader = std::move(reader);
        v.timeline.length = clip->length();
        v.timeline.pitch = pitch;
        v.timeline.loop = loop;
        v.timeline.start(now());
        VoiceId id = Audio::nextVoiceId();
        owner_[static_cast<size_t>(channel)] = id;
        voices_.emplace(id, std::move(v));
        return id;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        forget(it);
    }
    void pause(VoiceId voice) override {
        if (SdlVoice* v = live(voice); v && !v->timeline.paused) {
            Mix_Pause(v->channel);
            v->timeline.pause(now());
        }
    }
    void resume(VoiceId voice) override {
        if (SdlVoice* v = live(voice); v && v->timeline.paused) {
            Mix_Resume(v->channel);
            v->timeline.resume(now());
        }
    }
    void setVolume(VoiceId voice, float volume) override {
        if (SdlVoice* v = live(voice)) Mix_Volume(v->channel, mixVolume(volume));
    }

  private:
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Converted> pcm;
    };

    SdlAudio() = default;

    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    static int mixVolume(float volume) {
        return static_cast<int>(
            std::lround(std::clamp(volume, 0.0f, 1.0f) * MasterLimiter::VOICE_GAIN * MIX_MAX_VOLUME));
    }
    /// The mixer's post-mix step, on the audio thread: the whole mix through the limiter.
    static void postMix(void* limiter, Uint8* stream, int len) {
        auto* l = static_cast<MasterLimiter*>(limiter);
        const size_t frames =
            static_cast<size_t>(len) / (sizeof(int16_t) * static_cast<size_t>(l->channels()));
        l->process(reinterpret_cast<int16_t*>(stream), frames);
    }

    void allocate(int count) {
        channelCount_ = Mix_AllocateChannels(count);
        owner_.resize(static_cast<size_t>(channelCount_), 0);
    }

    /// A paused channel counts as sounding.
    bool sounding(const SdlVoice& v) const override {
        return Mix_Playing(v.channel) != 0 && !v.reader->finished.load(std::memory_order_acquire);
    }
    void applyPitch(SdlVoice& v, float pitch) override {
        v.reader->rate.store(pitch, std::memory_order_relaxed);
    }
    /// Halting the channel (under the device lock) removes its effect, so the reader can go.
    void forget(Voices::iterator it) override {
        Mix_HaltChannel(it->second.channel);
        owner_[static_cast<size_t>(it->second.channel)] = 0;
        voices_.erase(it);
    }
    int freeChannel() {
        for (int c = 0; c < channelCount_; ++c)
            if (owner_[static_cast<size_t>(c)] == 0 && !Mix_Playing(c)) return c;
        if (channelCount_ >= MAX_MIX_CHANNELS) return -1;
        int first = channelCount_;
        allocate(std::min(MAX_MIX_CHANNELS, channelCount_ * 2));
        return first < channelCount_ ? first : -1;
    }

    std::shared_ptr<Converted> convert(const std::shared_ptr<const AudioClip>& clip) {
        uint64_t key = clip->serial();
        if (auto it = cache_.find(key); it != cache_.end() && !it->second.clip.expired())
            return it->second.pcm;
        std::erase_if(cache_, [](const auto& kv) { return kv.second.clip.expired(); });

        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                               static_cast<Uint8>(channels_), freq_);
        if (!stream) {
            Log::warning("audio: clip '" + clip->name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const auto& s = clip->samples();
        bool ok = SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(int16_t))) == 0 &&
                  SDL_AudioStreamFlush(stream) == 0;
        auto out = std::make_shared<Converted>();
        if (ok) {
            out->pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
            int got = SDL_AudioStreamGet(stream, out->pcm.data(), static_cast<int>(out->pcm.size()));
            ok = got > 0;
            if (ok) out->pcm.resize(static_cast<size_t>(got));
        }
        SDL_FreeAudioStream(stream);
        if (!ok) {
            Log::warning("audio: clip '" + clip->name() + "' could not be prepared for the device");
            return nullptr;
        }
        cache_[key] = {clip, out};
        return out;
    }

    std::string name_;
    int freq_ = DEVICE_FREQUENCY;
    std::unique_ptr<MasterLimiter> limiter_; // touched by the audio thread while the device is open
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = DEVICE_CHANNELS;
    int channelCount_ = 0;
    std::vector<VoiceId> owner_;           // per mixer channel: the voice on it, 0 when free
    std::map<uint64_t, CacheEntry> cache_; // by clip serial
    Converted silence_;                    // the carrier every channel loops under its reader
    bool warnedFull_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() {
    return SdlAudio::open();
}

std::unique_ptr<AudioBackend> makeSdlAudioBackendOnWorker() {
    std::unique_ptr<AudioBackend> opened = SdlAudio::open();
    SDL_TLSCleanup(); // SDL frees it only for the threads it made itself
    return opened;
}

} // namespace flail
