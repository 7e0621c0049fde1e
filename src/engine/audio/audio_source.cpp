// AudioSource over whatever backend Audio::backend() gives.
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace flail {

// Turns the source's settings into calls on backend voices, of which it holds just the ids: main_,
// where 0 means none, and a list of one-shots. Pitch and volume are stored first and then pushed
// to voices already started, while later plays read the stored values. Ended one-shots stay listed
// until a prune or stop() removes them.
void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (main_) Audio::backend().stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::warning("AudioSource pitch is not a number; 1 used");
        pitch = 1;
    } else if (pitch < MIN_PITCH || pitch > MAX_PITCH) {
        Log::warning("AudioSource pitch " + std::to_string(pitch) + " is outside 0.05..3; clamped");
        pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    }
    // Compared after clamping, so asking for 5 again returns here once pitch_ is 3.
    if (pitch == pitch_) return;
    pitch_ = pitch;
    // Without voices the device is not touched, as backend() may wait for one still opening.
    if (!main_ && oneShots_.empty()) return;
    AudioBackend& b = Audio::backend();
    if (main_) b.setPitch(main_, pitch_);
    for (const OneShot& s : oneShots_)
        b.setPitch(s.voice, pitch_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (!main_ && oneShots_.empty()) return;
    AudioBackend& b = Audio::backend();
    if (main_) b.setVolume(main_, effectiveVolume(1));
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& s : oneShots_)
        b.setVolume(s.voice, effectiveVolume(s.scale));
}

void AudioSource::play() {
    AudioBackend& b = Audio::backend();
    // Stopped before main_ is overwritten, since afterwards nothing here would hold the old id.
    if (main_) b.stop(main_);
    main_ = clip_ ? b.play(clip_, effectiveVolume(1), pitch_, loop_) : 0;
}

void AudioSource::pause() {
    AudioBackend& b = Audio::backend();
    if (main_) b.pause(main_);
    for (const OneShot& s : oneShots_)
        b.pause(s.voice);
}

void AudioSource::unPause() {
    AudioBackend& b = Audio::backend();
    if (main_) b.resume(main_);
    for (const OneShot& s : oneShots_)
        b.resume(s.voice);
}

void AudioSource::stop() {
    if (!main_ && oneShots_.empty()) return; // nothing to stop: leave the device alone
    AudioBackend& b = Audio::backend();
    if (main_) b.stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_)
        b.stop(s.voice);
    oneShots_.clear();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // A negative or non-finite scale falls back to the source's plain volume; 0 stays silent.
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 1;
    pruneOneShots();
    VoiceId v = Audio::backend().play(clip, effectiveVolume(volumeScale), pitch_, false);
    // Id 0 means the backend could not play, so there is nothing to track.
    if (v) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() {
    AudioBackend& b = Audio::backend();
    if (main_ && b.isPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&b](const OneShot& s) { return b.isPlaying(s.voice); });
}

float AudioSource::time() {
    return main_ ? Audio::backend().time(main_) : 0.0f;
}

int AudioSource::oneShotCount() {
    pruneOneShots();
    return static_cast<int>(oneShots_.size());
}

void AudioSource::pruneOneShots() {
    AudioBackend& b = Audio::backend();
    // A paused voice also reports not playing; without the second check it would be dropped and
    // unPause() could not reach it.
    std::erase_if(oneShots_,
                  [&b](const OneShot& s) { return !b.isPlaying(s.voice) && !b.isPaused(s.voice); });
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace flail
