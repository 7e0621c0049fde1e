// AudioSource: a component that plays clips on the current audio device. It has one main voice
// (play/pause/unPause/stop, optionally looping) and any number of overlapping one-shots, which a
// new one never cuts off. pause, unPause and stop act on the main voice and the one-shots alike.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace flail {

class AudioSource : public Component {
  public:
    AudioSource() { oneShots_.reserve(32); } // a burst of hits' sounds grows nothing mid-fight
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 3.0f;

    /// Play the clip when the component becomes enabled on an active object (if it has a clip).
    bool playOnAwake = false;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Replaces the main clip; a playing main voice stops (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    /// Whether the main clip repeats; reaches the next play().
    void setLoop(bool loop) { loop_ = loop; }
    float pitch() const { return pitch_; }
    /// Playback rate, 0.05..3 (1 is normal; out-of-range values are clamped with a warning).
    /// Applies at once to the main voice and the one-shots, and to every voice started later.
    void setPitch(float pitch);
    float volume() const { return volume_; }
    /// 0..1 (clamped); applies at once to the main voice and the one-shots.
    void setVolume(float volume);

    /// Starts the main clip from its beginning (restarting it if it was playing or paused).
    /// Without a clip nothing plays. Main thread.
    void play();
    /// Holds the main voice and every one-shot where they are.
    void pause();
    /// Continues what pause() held; nothing if nothing is paused.
    void unPause();
    /// Ends the main voice and every one-shot.
    void stop();
    /// Plays `clip` once, over whatever this source already plays, at volume x `volumeScale`.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// True while the main voice or a one-shot is sounding (paused ones do not count).
    bool isPlaying();
    /// Seconds into the main clip (0 when stopped or run out).
    float time();
    /// One-shots still sounding or paused; for tests and diagnostics.
    int oneShotCount();

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float effectiveVolume(float scale) const { return volume_ * scale; }
    void pruneOneShots();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float pitch_ = 1;
    float volume_ = 1;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace flail
