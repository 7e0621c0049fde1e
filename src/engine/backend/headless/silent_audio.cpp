// The silent audio backend: no device, but every voice keeps the state a real one would (playing,
// paused, where it is, when a clip that does not loop has run out), measured on the engine's
// real-time clock so headless runs on a manual clock see the same answers every time.
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <map>

namespace flail {
namespace {

class SilentAudio final : public AudioBackend {
  public:
    std::string_view name() const override { return "silent"; }
    bool isSilent() const override { return true; }

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                 bool loop) override {
        if (!clip || clip->frames() == 0 || !(pitch > 0)) return 0;
        sweep();
        Voice v;
        v.timeline.length = clip->length();
        v.timeline.pitch = pitch;
        v.timeline.loop = loop;
        v.timeline.start(now());
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        VoiceId id = Audio::nextVoiceId();
        voices_.emplace(id, v);
        return id;
    }
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void pause(VoiceId voice) override {
        if (Voice* v = live(voice)) v->timeline.pause(now());
    }
    void resume(VoiceId voice) override {
        if (Voice* v = live(voice)) v->timeline.resume(now());
    }
    void setVolume(VoiceId voice, float volume) override {
        if (Voice* v = live(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
    bool isPlaying(VoiceId voice) override {
        Voice* v = live(voice);
        return v && !v->timeline.paused;
    }
    bool isPaused(VoiceId voice) override {
        Voice* v = live(voice);
        return v && v->timeline.paused;
    }
    float time(VoiceId voice) override {
        Voice* v = live(voice);
        return v ? v->timeline.position(now()) : 0.0f;
    }
    int liveVoices() override {
        sweep();
        return static_cast<int>(voices_.size());
    }

  private:
    struct Voice {
        VoiceTimeline timeline;
        float volume = 1;
    };
    static double now() { return Time::realtimeAsDouble(); }
    /// The voice if it has not run out; a finished one is forgotten here.
    Voice* live(VoiceId id) {
        auto it = voices_.find(id);
        if (it == voices_.end()) return nullptr;
        if (it->second.timeline.finished(now())) {
            voices_.erase(it);
            return nullptr;
        }
        return &it->second;
    }
    void sweep() {
        double t = now();
        std::erase_if(voices_, [t](const auto& kv) { return kv.second.timeline.finished(t); });
    }

    std::map<VoiceId, Voice> voices_;
};

} // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudio>();
}

} // namespace flail
