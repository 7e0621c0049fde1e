// VoiceTable: the voice bookkeeping every audio backend keeps the same way: voices by id, each
// with a VoiceTimeline, answering isPlaying/isPaused/time/liveVoices. A backend says what clock
// it measures on and when a voice has stopped sounding; ended voices are forgotten on sight.
// A pitch change moves the voice's timeline here; a backend that sounds applies it to its own
// playback in applyPitch. Voices sit in a flat list with room for a mixer's worth, so playing a
// sound (a hit's clang, many a second in a fight) allocates nothing once the list has grown.
#pragma once

#include "engine/audio/audio_backend.h"

#include <utility>
#include <vector>

namespace flail {

/// Voices by id, in the order they started (ids only rise, so also in id order); a few dozen at
/// most, so a linear look-up beats a tree and keeps its storage.
template <class Voice> class VoiceList {
  public:
    using Entry = std::pair<VoiceId, Voice>;
    using iterator = typename std::vector<Entry>::iterator;

    VoiceList() { items_.reserve(32); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    size_t size() const { return items_.size(); }
    iterator find(VoiceId id) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == id) return it;
        return items_.end();
    }
    void emplace(VoiceId id, Voice voice) { items_.emplace_back(id, std::move(voice)); }
    iterator erase(iterator it) { return items_.erase(it); }
    void erase(VoiceId id) {
        if (auto it = find(id); it != items_.end()) items_.erase(it);
    }
    void clear() { items_.clear(); }

  private:
    std::vector<Entry> items_;
};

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
    using Voices = VoiceList<Voice>;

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
        // By index: forgetting one moves the later ones down into its place.
        for (size_t i = 0; i < voices_.size();) {
            auto it = voices_.begin() + static_cast<long>(i);
            if (sounding(it->second))
                ++i;
            else
                forget(it);
        }
    }

    Voices voices_;
};

} // namespace flail
