// The SDL_mixer audio backend: one mixer channel per voice. A clip is converted once into the
// device's format (and, for a pitch other than 1, resampled as if it had been recorded at
// frequency x pitch, which plays it faster and higher); conversions are cached per clip and pitch.
// Where a voice is comes from a steady clock, since SDL_mixer does not report channel positions;
// whether it still sounds comes from the mixer itself.
#include "engine/audio/audio.h"
#include "engine/audio/voice_table.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace flail {
namespace {

constexpr int DEVICE_FREQUENCY = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_BUFFER_FRAMES = 1024;
constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_MIX_CHANNELS = 128;

/// A clip in the device's format, kept alive while any voice plays it.
struct Converted {
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk); // QuickLoad chunks do not own pcm
    }
};

struct SdlVoice {
    int channel = -1;
    std::shared_ptr<Converted> pcm;
    VoiceTimeline timeline;
};

class SdlAudio final : public VoiceTable<SdlVoice> {
  public:
    static std::unique_ptr<AudioBackend> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(std::string("audio: SDL audio init failed: ") + SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER_FRAMES) != 0) {
            Log::warning(std::string("audio: Mix_OpenAudio failed: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto backend = std::unique_ptr<SdlAudio>(new SdlAudio());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        backend->freq_ = freq;
        backend->format_ = format;
        backend->channels_ = channels;
        backend->allocate(FIRST_CHANNELS);
        const char* driver = SDL_GetCurrentAudioDriver();
        backend->name_ = std::string("sdl_mixer/") + (driver ? driver : "?");
        Log::info("audio: " + backend->name_ + " " + std::to_string(freq) + " Hz, " +
                  std::to_string(channels) + " channels");
        return backend;
    }

    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        voices_.clear();
        cache_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return name_; }
    bool isSilent() const override { return false; }

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                 bool loop) override {
        if (!clip || clip->frames() == 0 || !(pitch > 0)) return 0;
        sweep();
        std::shared_ptr<Converted> pcm = convert(clip, pitch);
        if (!pcm) return 0;
        int channel = freeChannel();
        if (channel < 0) {
            if (!warnedFull_) Log::warning("audio: every mixer channel is busy; a sound was dropped");
            warnedFull_ = true;
            return 0;
        }
        Mix_Volume(channel, mixVolume(volume));
        if (Mix_PlayChannel(channel, pcm->chunk, loop ? -1 : 0) < 0) {
            Log::warning(std::string("audio: Mix_PlayChannel failed: ") + Mix_GetError());
            return 0;
        }
        SdlVoice v;
        v.channel = channel;
        v.pcm = std::move(pcm);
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
        Mix_HaltChannel(it->second.channel);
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
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    void allocate(int count) {
        channelCount_ = Mix_AllocateChannels(count);
        owner_.resize(static_cast<size_t>(channelCount_), 0);
    }

    /// A paused channel counts as sounding.
    bool sounding(const SdlVoice& v) const override { return Mix_Playing(v.channel) != 0; }
    void forget(Voices::iterator it) override {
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

    std::shared_ptr<Converted> convert(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        int pitchKey = static_cast<int>(std::lround(pitch * 1000.0f));
        auto key = std::make_pair(clip->serial(), pitchKey);
        if (auto it = cache_.find(key); it != cache_.end() && !it->second.clip.expired())
            return it->second.pcm;
        std::erase_if(cache_, [](const auto& kv) { return kv.second.clip.expired(); });

        int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * (pitchKey / 1000.0))));
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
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
        if (ok) out->chunk = Mix_QuickLoad_RAW(out->pcm.data(), static_cast<Uint32>(out->pcm.size()));
        if (!ok || !out->chunk) {
            Log::warning("audio: clip '" + clip->name() + "' could not be prepared for the device");
            return nullptr;
        }
        cache_[key] = {clip, out};
        return out;
    }

    std::string name_;
    int freq_ = DEVICE_FREQUENCY;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = DEVICE_CHANNELS;
    int channelCount_ = 0;
    std::vector<VoiceId> owner_; // per mixer channel: the voice on it, 0 when free
    std::map<std::pair<uint64_t, int>, CacheEntry> cache_;
    bool warnedFull_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() {
    return SdlAudio::open();
}

} // namespace flail
