// The silent audio backend: no device, but every voice keeps the state a real one would (playing,
// paused, where it is, when a clip that does not loop has run out), measured on the engine's
// real-time clock so headless runs on a manual clock see the same answers every time.
#include "engine/audio/audio.h"
#include "engine/audio/voice_table.h"
#include "engine/backend/backend.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace flail {
namespace {

struct SilentVoice {
    VoiceTimeline timeline;
    float volume = 1;
};

class SilentAudio final : public VoiceTable<SilentVoice> {
  public:
    std::string_view name() const override { return "silent"; }
    bool isSilent() const override { return true; }

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                 bool loop) override {
        if (!clip || clip->frames() == 0 || !(pitch > 0)) return 0;
        sweep();
        SilentVoice v;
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
        if (SilentVoice* v = live(voice)) v->timeline.pause(now());
    }
    void resume(VoiceId voice) override {
        if (SilentVoice* v = live(voice)) v->timeline.resume(now());
    }
    void setVolume(VoiceId voice, float volume) override {
        if (SilentVoice* v = live(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
    }

  private:
    double now() const override { return Time::realtimeAsDouble(); }
    bool sounding(const SilentVoice& v) const override { return !v.timeline.finished(now()); }
};

} // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudio>();
}

} // namespace flail
