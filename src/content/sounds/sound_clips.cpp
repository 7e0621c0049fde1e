// The AudioClip loader over the sound bank; each clip is rendered once, then cached by Resources.
#include "content/sounds/sound_clips.h"

#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/resources.h"

#include <string>

namespace flail {

void SoundClips::registerLoader() {
    Resources::registerLoader<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
        if (path.substr(0, PATH_PREFIX.size()) != PATH_PREFIX) return nullptr;
        std::string_view name = path.substr(PATH_PREFIX.size());
        if (!SoundBank::has(name)) return nullptr;
        PcmBuffer pcm = SoundBank::makeClip(name);
        return AudioClip::create(std::string(name), pcm.toInt16(), pcm.channels(), pcm.sampleRate());
    });
}

namespace {
const bool registered = (SoundClips::registerLoader(), true);
}

} // namespace flail
