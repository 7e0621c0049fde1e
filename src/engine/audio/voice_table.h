// VoiceTable: the voice bookkeeping every audio backend keeps the same way: voices by id, each
// with a VoiceTimeline, answering isPlaying/isPaused/time/liveVoices. A backend says what clock
// it measures on and when a voice has stopped sounding; ended voices are forgotten on sight.
// A pitch change moves the voice's timeline here; a backend that sounds applies it to its own
// playback in applyPitch.
#pragma once

#include "engine/audio/audio_backend.h"

#include <iterator>
#include <map>

namespace flail {

/// `Voice` is the backend's own voice record; it has a `VoiceTimeline timeline`.
template <class Voice> class VoiceTable : public AudioBackend {
  public:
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
    void setPitch(VoiceId voice, float pitch) override {
        if (!(pitch > 0)) return;
        if (Voice* v = live(voice)) {
            v->timeline.setPitch(now(), pitch);
            applyPitch(*v, pitch);
        }
    }
    int liveVoices() override {
        sweep();
        return static_cast<int>(voices_.size());
    }

  protected:
    using Voices = std::map<VoiceId, Voice>;

    /// The clock the timelines run on, seconds.
    virtual double now() const = 0;
    /// False once the voice has ended (run out, or its device channel went quiet).
    virtual bool sounding(const Voice& voice) const = 0;
    /// The device side of a pitch change (the timeline has already moved).
    virtual void applyPitch(Voice&, float) {}
    /// Drops an ended or stopped voice; a backend that holds device state per voice frees it here.
    virtual void forget(typename Voices::iterator it) { voices_.erase(it); }

    /// The voice while it still sounds; an ended one is forgotten here.
    Voice* live(VoiceId id) {
        auto it = voices_.find(id);
        if (it == voices_.end()) return nullptr;
        if (!sounding(it->second)) {
            forget(it);
            return nullptr;
        }
        return &it->second;
    }
    /// Forgets every voice that has ended.
    void sweep() {
        for (auto it = voices_.begin(); it != voices_.end();) {
            auto next = std::next(it);
            if (!sounding(it->second)) forget(it);
            it = next;
        }
    }

    Voices voices_;
};

} // namespace flail
