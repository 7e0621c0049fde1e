// AudioBackend: what a sound device offers the audio sources: voices that play one clip each,
// started, paused, resumed and stopped by id. Two implementations: SDL_mixer (backend/sdl) and a
// silent one (backend/headless) that keeps the same state on a clock. VoiceTimeline is the shared
// bookkeeping of where a voice is in its clip.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace flail {

/// Names one playing clip; 0 is none. Ids are unique across backends for the whole process.
using VoiceId = uint64_t;

/// Where a voice is in its clip, measured on some clock (seconds). Pitch is the playback rate:
/// at pitch 2 a clip of 1 s ends after 0.5 s.
struct VoiceTimeline {
    double length = 0; // seconds of clip at pitch 1
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double consumed = 0; // clip seconds played before `since`
    double since = 0;    // clock reading when it last started or resumed

    void start(double now) {
        consumed = 0;
        since = now;
        paused = false;
    }
    /// Clip seconds played so far, not wrapped for loops.
    double played(double now) const { return paused ? consumed : consumed + (now - since) * pitch; }
    bool finished(double now) const { return !loop && played(now) >= length; }
    void pause(double now) {
        if (paused) return;
        consumed = played(now);
        paused = true;
    }
    void resume(double now) {
        if (!paused) return;
        since = now;
        paused = false;
    }
    /// A new rate from `now` on; what was played so far stays played.
    void setPitch(double now, float newPitch) {
        consumed = played(now);
        since = now;
        pitch = newPitch;
    }
    /// Position in the clip, seconds, wrapped for loops.
    float position(double now) const;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    /// True for the backend that makes no sound.
    virtual bool isSilent() const = 0;

    /// Starts `clip` on a voice of its own; 0 when it cannot play (empty clip, no channel left).
    /// `volume` 0..1, `pitch` > 0 (the rate, see setPitch), `loop` forever.
    virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                         bool loop) = 0;
    /// Ends the voice; unknown or finished ids are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// Changes a playing (or paused) voice's rate from now on: the rest of its clip plays faster
    /// and higher, or slower and lower. `pitch` > 0; unknown or finished ids are ignored.
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    /// Sounding now: started, not paused, not finished.
    virtual bool isPlaying(VoiceId voice) = 0;
    /// Started, held by pause, not stopped.
    virtual bool isPaused(VoiceId voice) = 0;
    /// Seconds into the clip (wrapped for loops); 0 for ended or unknown voices.
    virtual float time(VoiceId voice) = 0;
    /// Voices that are playing or paused right now.
    virtual int liveVoices() = 0;
};

} // namespace flail
